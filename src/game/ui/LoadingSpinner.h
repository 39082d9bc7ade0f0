#pragma once
#include "core/IUpdateable.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// Two rings turning clockwise on the update cycle (they stand still while
// it is paused): the inner one at 6, the outer at 2 radians per second.
class LoadingSpinner : public platform::Sprite, public IUpdateable {
 public:
  static constexpr double INNER_SPEED = 6;  // rad/s
  static constexpr double OUTER_SPEED = 2;  // rad/s

  LoadingSpinner();
  ~LoadingSpinner() override;
  void update(double timedelta) override;
  void dispose() override;

  const platform::ImagePtr& outer() const { return _spinnerOuter; }
  const platform::ImagePtr& inner() const { return _spinnerInner; }

 protected:
  platform::ImagePtr _spinnerOuter, _spinnerInner;

 private:
  bool _joined = false;
};
