/*
 * Builds a settings row whose button is thrown away and made again on each tap, since the check
 * mark is handed over as the button's constructor icon. The state flag is flipped first and the
 * button is then built from it, so picture and state agree when the owner's handler runs. The
 * button also has to exist before the label, whose width is what the button leaves over.
 */
#include "ui/KLabeledToggleButton.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

KLabeledToggleButton::KLabeledToggleButton(double width, double height, const std::string& labelText, OnToggle onToggle,
                                           bool initEnabled)
    : KPanel(width, height), _state(initEnabled) {
  _background = BackgroundHelper::create9ScaleUIBackgroundPanel(width, height);
  addElement(_background, "center", "center");
  buildButton();
  _label = TextfieldFactory::getNormalTexfield(width - _button->width() - UILayout::LAYOUT_PADDING_X2, height);
  _label->setText(labelText);
  _label->setHAlign(platform::HAlign::Left);
  _label->setVAlign(platform::VAlign::Center);
  addElementWithDefaultPadding(_label, "left", "center");
  _onToggle = std::move(onToggle);
}

void KLabeledToggleButton::buildButton() {
  auto* tp = TextureProvider::Instance();
  platform::DisplayObjectPtr icon = _state ? tp->getImage(AtlasID::RACING, "checkmark") : nullptr;
  _button = std::make_shared<KButton>(
      "", 1, [this](KButton&) { onTap(); }, icon, tp->getImage(AtlasID::RACING, "button_mini"));
  addElementWithDefaultPadding(_button, "right", "center");
}

// Runs inside the old button's own tap callback, its last step: the old
// button is kept alive until its tap handling has unwound, and nothing of
// it is touched after the swap.
void KLabeledToggleButton::onTap() {
  // Holds the row itself until this returns, as the owner's handler may drop the last reference to
  // it.
  auto keepAlive = weak_from_this().lock();
  KButtonPtr old = _button;
  _state = !_state;
  removeChild(old.get());
  old->dispose();
  buildButton();
  if (auto cb = _onToggle) cb(*this);
}

void KLabeledToggleButton::addLabelIcon(const platform::DisplayObjectPtr& image) {
  ScaleHelper::setWidthAndHeightFromMaxValues(*image, width(), 0.7 * height());
  addElementWithDefaultPadding(image, "left", "center");
  _labelIcon = image;
  // The width is cut before the label is moved, because the placing call reads the label's size;
  // the label then starts one padding after the image's right edge.
  _label->setWidth(static_cast<float>(width() - _button->width() - UILayout::LAYOUT_PADDING_X2 - image->width()));
  addElementNextToElement(_label, *image, "right", "center", UILayout::LAYOUT_PADDING);
}
