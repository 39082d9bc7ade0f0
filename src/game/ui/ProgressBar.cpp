/*
 * Builds a bar whose fill is the stretched width of a three-part image, with a text laid over it.
 * The widget's size is settled first, from the background or the arguments, since the longest fill
 * and the margins derive from it. The constructor ends by setting the fill to zero, which needs
 * the bar in place.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

ProgressBar::ProgressBar(bool enableBackground, double width, double height,
                         const std::vector<std::string>& customLBParts)
    : _width(width), _height(height) {
  TextureProvider& tp = *TextureProvider::Instance();
  if (enableBackground) {
    _background = tp.getImage(AtlasID::RACING, "lbar_bg");
    _width = _background->width();
    _height = _background->height();
    addChild(_background);
  }
  // Custom parts count only as a full set of three; with any other number all the slices are the
  // default ones.
  const bool custom = customLBParts.size() == 3;
  auto slice = [&](std::size_t i, const char* fallback) {
    platform::ImagePtr img = tp.getImage(AtlasID::RACING, custom ? customLBParts[i] : fallback);
    img->setSmoothing(platform::TextureSmoothing::None);
    return img;
  };
  _bar = std::make_shared<ThreeScaleImage>(slice(0, "lbar_left"), slice(1, "lbar_center"), slice(2, "lbar_right"));
  // A widget 200 wide gets a longest fill of 190, which leaves 5 on each side.
  _maxWidth = BAR_SHARE * _width;
  _bar->setX(static_cast<float>((_width - _maxWidth) / 2));
  addChild(_bar);
  _status = std::make_shared<ShadowTextField>(_maxWidth, _bar->height(), 22, "center", "center");
  _status->setPosition(_bar->x(), static_cast<float>(0.1 * _height));
  _status->setTouchable(false);
  addChild(_status);
  setPercent(0);
}

void ProgressBar::setPercent(double value) {
  _percent = std::clamp(value, 0.0, 1.0);
  _bar->setWidth(static_cast<float>(_maxWidth * _percent));
  _bar->setY(static_cast<float>((height() - _bar->height()) / 2));
  // At one percent or less the left cap is hidden, so an empty bar shows no stub.
  _bar->left()->setVisible(_percent > 0.01);
}

void ProgressBar::setText(const std::string& text) {
  if (_status) _status->setText(text);
}

void ProgressBar::dispose() {
  removeChildren(0, -1, true);
  _background.reset();
  _bar.reset();
  _status.reset();
  platform::Sprite::dispose();
}
