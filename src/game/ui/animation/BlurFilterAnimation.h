/*
 * Declares a one-shot blur ramp that is driven by update() calls and can be started again.
 */
#pragma once
#include "core/IDisposable.h"
#include <functional>
#include <memory>

#include "core/IUpdateable.h"
#include "platform/display/BlurFilter.h"

// Ramps a blur filter from 0 to MAX_BLUR over a duration, then calls back.
class BlurFilterAnimation : public IUpdateable, public IDisposable {
 public:
  static constexpr double MAX_BLUR = 5;
  ~BlurFilterAnimation() override;
  void start(std::shared_ptr<platform::BlurFilter> filter, double duration, std::function<void()> onFinish);
  void update(double timeDelta) override;
  void dispose() override;
  bool running() const { return _running; }

 private:
  std::shared_ptr<platform::BlurFilter> _filter;
  // The total stays fixed during a run as the divisor for the progress.
  double _timeLeft = 0, _total = 0;
  std::function<void()> _onFinish;
  // True while joined to the update slot; it guards against joining or leaving twice.
  bool _running = false;
};
