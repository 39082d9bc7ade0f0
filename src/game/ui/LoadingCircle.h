#pragma once
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// A ring that shows a fraction from 0 to 1, growing clockwise from the top:
// two half rings (a picture of a half ring in the left half of a square
// box) turned into place, cut by the whole box or by its right half.
class LoadingCircle : public platform::Sprite {
 public:
  explicit LoadingCircle(const std::string& overrideImg = "");
  void setPercent(double fraction);
  void dispose() override;

  const platform::ImagePtr& firstHalf() const { return _first; }
  const platform::ImagePtr& secondHalf() const { return _second; }
  bool wholeMask() const { return _whole; }

 private:
  platform::ImagePtr _first, _second;
  float _w = 0, _h = 0;
  bool _whole = false;
};
