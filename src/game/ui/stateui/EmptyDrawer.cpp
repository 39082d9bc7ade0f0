/*
 * Builds a drawer from its id and icon name: the icon comes from the UI atlas, and init fills the
 * content with a bare background sized from the window.
 */
#include "ui/stateui/EmptyDrawer.h"

#include "context/LayerContext.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"

EmptyDrawer::EmptyDrawer(std::string id, std::string iconName)
    : SlideInPanel(std::move(id)), _iconName(std::move(iconName)) {}

platform::DisplayObjectPtr EmptyDrawer::getShowButtonIcon() {
  auto icon = TextureProvider::Instance()->getImage(AtlasID::UI, _iconName);
  // The icon is positioned by its middle from here on, not by its top left corner.
  ScaleHelper::setPivotToCenter(*icon);
  return icon;
}

void EmptyDrawer::init() {
  const double w = 0.4 * LayerContext::WINDOW_WIDTH, h = 0.7 * LayerContext::WINDOW_HEIGHT;
  initContent(w, h);
  content()->addElementPX(BackgroundHelper::create9ScaleUIBackgroundPanel(w, h), 0, 0);
}
