/*
 * Stacks a background, a stripe and a label, and shows selection purely through the stripe's
 * alpha. Tabs know nothing of each other; whoever owns them must deselect the old one.
 */
#include "ui/overlay/shop/TabView.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"

TabView::TabView(double width, double height, const std::string& text) : KPanel(width, height) {
  addElement(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), "center", "center");
  if (TextureProvider* textures = TextureProvider::Instance()) {
    _stripe = textures->getImage(AtlasID::UI, "seperator_horizontal");
    _stripe->setWidth(static_cast<float>(0.8 * width));
    addElement(_stripe, "center", "bottom");
  }
  _label = TextfieldFactory::getBigHeadlineTexfield(width, height);
  _label->setText(text);
  addElement(_label, "center", "center");
  // Applies the dim alpha at once, since a fresh stripe has not been given one yet.
  isSelected(false);
}

void TabView::isSelected(bool selected) {
  _selected = selected;
  // The stripe is null when no texture provider existed at construction; the flag is still kept.
  if (_stripe) _stripe->setAlpha(selected ? SELECTED_ALPHA : UNSELECTED_ALPHA);
}
