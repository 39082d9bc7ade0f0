#pragma once
#include "core/IDisposable.h"
#include <functional>

#include "core/IUpdateable.h"
#include "platform/display/DisplayObject.h"

// Jitters a target around its rest position with an amplitude growing
// linearly to strength over the duration, then puts it back and calls back.
class ShakeAnimation : public IUpdateable, public IDisposable {
 public:
  ~ShakeAnimation() override;
  void start(platform::DisplayObject* target, double duration, double strength, std::function<void()> onFinish);
  void update(double timeDelta) override;
  void dispose() override;
  bool running() const { return _running; }

 private:
  platform::DisplayObject* _target = nullptr;
  float _restX = 0, _restY = 0;
  bool _hasRest = false;
  double _timeLeft = 0, _total = 0, _strength = 0;
  std::function<void()> _onFinish;
  bool _running = false;
};
