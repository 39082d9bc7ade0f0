#pragma once
#include "core/IDisposable.h"
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "ui/animation/SinusPositionAnimation.h"

// A row of bobbing arrows on a target, pointing at it from the side that
// faces the middle of the screen; the side is chosen again each time the
// target reaches the stage.
class PointOnArrow : public IDisposable {
 public:
  PointOnArrow(platform::DisplayObjectContainer* target, int arrowAmount);
  ~PointOnArrow() override;
  void dispose() override;

  const std::string& hSide() const { return _h; }
  const std::string& vSide() const { return _v; }
  const std::shared_ptr<platform::Sprite>& row() const { return _row; }
  // The side words for a target centre on a window of W x H.
  static void sideFor(double cx, double cy, double W, double H, std::string& h, std::string& v);
  static double rotationFor(const std::string& h, const std::string& v);

 private:
  void place();
  platform::DisplayObjectContainer* _target;
  std::shared_ptr<platform::Sprite> _row;
  std::vector<std::unique_ptr<SinusPositionAnimation>> _bobs;
  std::string _h, _v;
  platform::ListenerId _listener = 0;
};
