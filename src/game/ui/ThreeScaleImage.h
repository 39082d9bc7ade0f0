#pragma once
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// A bar of a left end, a stretched middle and a right end (the ends drawn
// over the middle). hideFilterArtefacts lets the ends overlap the middle by
// three quarters of their widths.
class ThreeScaleImage : public platform::Sprite {
 public:
  ThreeScaleImage(platform::ImagePtr left, platform::ImagePtr center, platform::ImagePtr right,
                  bool hideFilterArtefacts = false);
  void setWidth(float value) override;
  double minWidth() const { return _left->width() + _right->width() + 1; }
  const platform::ImagePtr& left() const { return _left; }
  const platform::ImagePtr& center() const { return _center; }
  const platform::ImagePtr& right() const { return _right; }
  void dispose() override;

 private:
  platform::ImagePtr _left, _center, _right;
  bool _hideFilterArtefacts;
};
