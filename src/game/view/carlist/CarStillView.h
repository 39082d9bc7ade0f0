#pragma once
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

class CarDefinition;

// The still picture of a car for the menus: its body's first frame with a
// picture of each tire where the car has its wheels. The tires can turn.
class CarStillView : public platform::Sprite {
 public:
  static constexpr double PIXELS_PER_METRE = 30;  // body picture units per metre of wheel offset

  explicit CarStillView(const CarDefinition& car);
  // Turns every tire by the angle (radians).
  void turnTires(double radians);
  const std::vector<platform::ImagePtr>& tires() const { return _tires; }

 private:
  platform::ImagePtr _body;
  std::vector<platform::ImagePtr> _tires;
};

using CarStillViewPtr = std::shared_ptr<CarStillView>;
