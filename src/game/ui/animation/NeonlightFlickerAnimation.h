#pragma once
#include "core/IDisposable.h"
#include <functional>

#include "core/IUpdateable.h"
#include "platform/display/DisplayObject.h"

// Shows a target less and less often over a duration, like a failing neon
// tube, then calls back.
class NeonlightFlickerAnimation : public IUpdateable, public IDisposable {
 public:
  NeonlightFlickerAnimation(platform::DisplayObject* target, std::function<void()> onFinished);
  ~NeonlightFlickerAnimation() override;
  void start(double duration);
  void update(double timeDelta) override;
  void dispose() override;
  bool running() const { return _running; }

 private:
  platform::DisplayObject* _target;
  std::function<void()> _onFinished;
  double _timeLeft = 0, _total = 0;
  bool _running = false;
};
