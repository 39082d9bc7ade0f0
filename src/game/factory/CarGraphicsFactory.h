#pragma once
#include <memory>

class CarBodyView;
class CarDefinition;

// The car pictures of the atlas "carsingame": the body clip of a
// definition's frames (gfxPath + "0" + i, 30 frames per second) and the first
// tire's still picture, each in a body view at the content scale.
class CarGraphicsFactory {
 public:
  static constexpr float BODY_FPS = 30;
  static std::shared_ptr<CarBodyView> getCarGraphic(const CarDefinition& def);
  static std::shared_ptr<CarBodyView> getTireGraphic(const CarDefinition& def);
};
