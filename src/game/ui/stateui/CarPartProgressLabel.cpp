/*
 * Shows a part's level next to its icon and flashes a yellow overlay after an upgrade. The text
 * size is settled from outside in two steps: fittingTextSize() measures, then setTextSize()
 * applies a size shared with other rows. The label joins the update cycle only while it flickers,
 * and stopFlicker() is the one place where it leaves.
 */
#include "ui/stateui/CarPartProgressLabel.h"

#include <algorithm>
#include <random>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "platform/display/BlendMode.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

namespace {
// Gives a number from 0 up to but not including 1. The generator is seeded once and shared by all
// labels.
double draw() {
  static std::mt19937 rng{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}
}  // namespace

CarPartProgressLabel::CarPartProgressLabel(double width, double height, const std::string& iconName,
                                           std::string locaKey)
    : KPanel(width, height), _locaKey(std::move(locaKey)) {
  addElementPX(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), 0, 0);
  _overlay = BackgroundHelper::create9ScaleBackgroundPanel(width, height, BackgroundHelper::COLOR_YELLOW);
  _overlay->setBlendMode(platform::BlendMode::Add);
  _overlay->setVisible(false);
  addElementPX(_overlay, 0, 0);
  auto icon = TextureProvider::Instance()->getImage(AtlasID::UI, iconName);
  ScaleHelper::setWidthAndHeightFromMaxValues(*icon, 0.8 * width, 0.8 * height);
  addElementWithDefaultPadding(icon, "left", "center");
  // Off the row's right frame, on one line: the level stays beside the
  // part's name, and a long name is set smaller instead.
  const double textW = width - icon->width() - LayerContext::LAYOUT_PADDING_X2 - TEXT_RIGHT_MARGIN;
  // Very narrow rows would give a zero or negative width, so the box is at least 1 wide.
  _text = TextfieldFactory::getNormalTexfield(textW > 1 ? textW : 1, height);
  _text->setWordWrap(false);
  // Kept because setTextSize() overwrites the size in the text field.
  _baseSize = _text->format().size;
  addElement(_text, "right", "center", -TEXT_RIGHT_MARGIN);
  setTouchable(false);
}

CarPartProgressLabel::~CarPartProgressLabel() { stopFlicker(); }

void CarPartProgressLabel::setLevel(int current, int max) {
  _text->setText(UILoca::text(_locaKey, {{"current", std::to_string(current)}, {"max", std::to_string(max)}}));
}

float CarPartProgressLabel::fittingTextSize() const {
  // Back to the full size before measuring; otherwise a size set earlier would cap the result and
  // the text could never grow again. The field is left at this size, so setTextSize() has to
  // follow.
  _text->setFontSize(_baseSize);
  return _text->fittedSize();
}

void CarPartProgressLabel::setTextSize(float size) { _text->setFontSize(std::min(size, _baseSize)); }

void CarPartProgressLabel::playUpgradeAnimation() {
  // A running flicker only gets its full time back; the flag prevents a second registration.
  _flickerLeft = FLICKER_SECONDS;
  if (!_registered) {
    if (ApplicationContext* app = ApplicationContext::Instance()) {
      app->registerForUpdateCycle(this);
      _registered = true;
    }
  }
}

void CarPartProgressLabel::update(double timeDelta) {
  _flickerLeft -= timeDelta;
  if (_flickerLeft <= 0) {
    stopFlicker();
    return;
  }
  // The chance of being lit equals the share of time left, so the flicker thins out: 75% with 1.5
  // of 2 seconds left, 25% with 0.5.
  _overlay->setVisible(draw() < _flickerLeft / FLICKER_SECONDS);
}

// Can be called repeatedly, as dispose() and the destructor both do: the flag lets only the first
// call unregister.
void CarPartProgressLabel::stopFlicker() {
  _flickerLeft = 0;
  if (_overlay) _overlay->setVisible(false);
  if (_registered) {
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
    _registered = false;
  }
}

void CarPartProgressLabel::dispose() {
  stopFlicker();
  KPanel::dispose();
}
