#pragma once
#include <any>

class ICamLayerContent;

// One layer of the camera with its parallax factors (background layers
// only); offsets and tag travel with it unread.
struct CameraLayer {
  ICamLayerContent* layer = nullptr;
  double xMovement = 1.0;
  double yMovement = 1.0;
  double xOffset = 0.0;
  double yOffset = 0.0;
  std::any tag;
};
