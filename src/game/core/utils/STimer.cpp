/*
 * Wraps a repeating platform timer and passes each tick to a callback along with the stored data.
 * After dispose the clock is gone, so start and stop do nothing.
 */
#include "core/utils/STimer.h"

#include <cmath>

#include "platform/time/Timer.h"

STimer::STimer(double intervalMs, Callback callback)
    : _interval(static_cast<int>(std::trunc(intervalMs))),
      _callback(std::move(callback)),
      _clock(std::make_unique<platform::Timer>(_interval, 0)) {
  _clock->onTick = [this] {
    // Copies: the callback may dispose or destroy this timer.
    Callback cb = _callback;
    std::any data = _data;
    if (cb) cb(data);
  };
}

// Defined here because the header only forward declares platform::Timer, and unique_ptr needs the
// complete type to delete it.
STimer::~STimer() = default;

void STimer::start() {
  if (_clock) _clock->start();
}

void STimer::stop() {
  if (_clock) _clock->stop();
}

void STimer::dispose() {
  if (_clock) {
    _clock->stop();
    _clock->onTick = nullptr;
  }
  _clock.reset();
  _callback = nullptr;
  _data.reset();
}

bool STimer::running() const { return _clock && _clock->running(); }
