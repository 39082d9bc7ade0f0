#pragma once
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "ui/KPanel.h"

class CarDefinition;

// The still picture of a car for the shop, the car popups and the
// car-bought celebration: the first body frame with the tires at their
// places on it ("carsingame" atlas), top-left at (0, 0). The tires can be
// turned while the picture shows.
class CarPicture : public KPanel {
 public:
  static constexpr double PIXELS_PER_METRE = 32;  // picture units per metre of the car's parts

  explicit CarPicture(const CarDefinition& car);
  // Turns every tire by the angle (radians).
  void rotateTires(double radians);
  const std::vector<platform::ImagePtr>& tires() const { return _tires; }
  const platform::ImagePtr& body() const { return _body; }

 private:
  platform::ImagePtr _body;
  std::vector<platform::ImagePtr> _tires;
};
