#pragma once
#include <functional>

#include "platform/display/Sprite.h"

// A probe child of an occluding grid: draws nothing and reports every show
// and hide of its cells to a callback.
class IsVisibleHelper : public platform::Sprite {
 public:
  explicit IsVisibleHelper(std::function<void(bool)> visibleCB);

  void setVisible(bool v) override;
  float width() const override { return 1; }
  float height() const override { return 1; }
  bool wasSetVisible() const { return _recordedVisible; }
  void dispose() override;

 private:
  bool _recordedVisible = false;
  std::function<void(bool)> _visibleCB;
};
