#pragma once
#include <any>
#include <functional>
#include <memory>

#include "core/IDisposable.h"

namespace platform {
class Timer;
}

// The game's repeating timer on the platform clock. The interval is whole
// milliseconds (a fraction is cut: 16.67 ticks every 16 ms); the first tick
// comes one full interval after start; start while running changes nothing;
// stop also resets the phase. The callback gets the data value, which is
// empty when none was set (0, false and "" count as values). The callback
// may stop or dispose its own timer, or have its owner destroy it: no
// further tick follows, and nothing of the timer is touched after it
// returns. As a one-shot delay, stop or dispose it in its own callback.
class STimer : public IDisposable {
 public:
  using Callback = std::function<void(const std::any& data)>;

  STimer(double intervalMs, Callback callback);
  ~STimer() override;
  STimer(const STimer&) = delete;
  STimer& operator=(const STimer&) = delete;

  void start();
  void stop();
  void dispose() override;

  bool running() const;
  int interval() const { return _interval; }
  const Callback& callback() const { return _callback; }
  void setCallback(Callback cb) { _callback = std::move(cb); }
  const std::any& data() const { return _data; }
  void setData(std::any data) { _data = std::move(data); }

 private:
  int _interval;
  Callback _callback;
  std::any _data;
  std::unique_ptr<platform::Timer> _clock;
};
