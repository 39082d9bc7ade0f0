#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/IDisposable.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "ui/ShadowTextField.h"
#include "ui/ThreeScaleImage.h"

// A three-slice bar over an optional background picture, with a shadowed
// status text of its own. The slices are drawn without smoothing so the
// bar stays crisp when stretched.
class ProgressBar : public platform::Sprite, public IDisposable {
 public:
  static constexpr double BAR_SHARE = 0.95;  // of the widget's width

  // With a background, its picture's size replaces width and height.
  // customLBParts: left, centre and right textures of the "ingame" atlas.
  explicit ProgressBar(bool enableBackground = true, double width = 0, double height = 0,
                       const std::vector<std::string>& customLBParts = {});

  // The fill, clamped to 0..1.
  void setPercent(double value);
  double percent() const { return _percent; }
  void setText(const std::string& text);
  void dispose() override;

  double maxBarWidth() const { return _maxWidth; }
  const std::shared_ptr<ThreeScaleImage>& bar() const { return _bar; }
  const std::shared_ptr<ShadowTextField>& statusText() const { return _status; }
  double widgetWidth() const { return _width; }
  double widgetHeight() const { return _height; }

 private:
  platform::ImagePtr _background;
  std::shared_ptr<ThreeScaleImage> _bar;
  std::shared_ptr<ShadowTextField> _status;
  double _width, _height, _maxWidth;
  double _percent = 0;
};
