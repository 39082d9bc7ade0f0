/*
 * Lays out one row from left to right by adding up widths: icon, description, old value, new
 * value. Each x builds on the element before it, so the order of the steps matters. The arrow
 * comes last and is drawn over the texts.
 */
#include "ui/popup/TrackUpgradeDetailPanel.h"

#include "context/LayerContext.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"

TrackUpgradeDetailPanel::TrackUpgradeDetailPanel(double width, double height, platform::DisplayObjectPtr icon,
                                                 const std::string& desc, const std::string& from,
                                                 const std::string& to)
    : KPanel(width, height) {
  const double pad = LayerContext::LAYOUT_PADDING;
  addElement(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), "center", "center");
  double iconW = 0;
  if (icon) {
    ScaleHelper::setWidthAndHeightFromMaxValues(*icon, 0.85 * height, 0.85 * height);
    addElementWithDefaultPadding(icon, "left", "center");
    iconW = icon->width();
  }
  const double descW = 0.5 * width - pad;
  _desc = TextfieldFactory::getNormalTexfield(descW, height);
  _desc->setHAlign(platform::HAlign::Left);
  _desc->setText(desc);
  addElementPX(_desc, pad + iconW + pad, 0);
  // What is left for the two values. With width 800, padding 10 and an icon of 50, descW is 390
  // and r is 330: the description starts at 70, the old value at 460 and the new one at 625,
  // ending at 790, one padding short of the edge. Without an icon, iconW is 0 and the values gain
  // its width.
  const double r = width - 2 * pad - iconW - descW - pad;
  _from = TextfieldFactory::getNormalTexfield(r / 2, height);
  _from->setText(from);
  addElementPX(_from, _desc->x() + descW, 0);
  _to = TextfieldFactory::getNormalTexfield(r / 2, height);
  _to->setText(to);
  addElementPX(_to, _from->x() + r / 2, 0);
  if (TextureProvider* textures = TextureProvider::Instance()) {
    auto arrow = textures->getImage(AtlasID::UI, "arrow_right");
    ScaleHelper::setWidthAndHeightFromMaxValues(*arrow, 0.7 * height, 0.7 * height);
    ScaleHelper::setPivotToCenter(*arrow);
    // With its pivot in the centre, the arrow sits right on the border between the old and the new
    // value.
    arrow->setPosition(_to->x(), static_cast<float>(height / 2));
    addChild(arrow);
  }
}
