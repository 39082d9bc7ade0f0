/*
 * Stretches a touchable picture over the whole panel and centres a spinner on it; the picture is
 * added first, so the spinner draws above it.
 */
#include "ui/BlockerView.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

BlockerView::BlockerView(double width, double height) : KPanel(width, height) {
  _blocker = TextureProvider::Instance()->getImage(AtlasID::RACING, "screenblock");
  _blocker->setWidth(static_cast<float>(width));
  _blocker->setHeight(static_cast<float>(height));
  _blocker->setTouchable(true);
  addElement(_blocker, "center", "center");
  _spinner = std::make_shared<LoadingSpinner>();
  addElement(_spinner, "center", "center");
}

void BlockerView::dispose() {
  if (_spinner) _spinner->dispose();
  KPanel::dispose();
}
