#pragma once
#include "platform/display/Sprite.h"

// A car body picture (a frame clip or an image) centred in a container that
// the physics turns; the picture itself leans with the change of velocity,
// back to level in the air and inside a looping.
class CarBodyView : public platform::Sprite {
 public:
  static constexpr double MAX_ANGLE_CHANGE = 0.4084070449666731;  // rad, 0.13 pi

  explicit CarBodyView(platform::DisplayObjectPtr bodyPicture);
  ~CarBodyView() override;

  // Velocities in pixels per frame; carState a CarState value.
  void setBodyRotation(double vx, double vy, double vB4x, double vB4y, int carState);
  void update();
  void setAllTiresDown(bool down) { _allTiresDown = down; }
  bool allTiresDown() const { return _allTiresDown; }
  bool suppressed() const { return _suppress; }
  double targetRotation() const { return _targetRotation; }
  const platform::DisplayObjectPtr& bodyImage() const { return _bodyImage; }
  bool animated() const { return _animated; }
  void dispose() override;

 private:
  platform::DisplayObjectPtr _bodyImage;
  double _zeroRotation = 0.0;
  double _targetRotation = 0.0;
  bool _allTiresDown = false;
  bool _animated = false;
  bool _suppress = false;
  bool _listening = false;
};
