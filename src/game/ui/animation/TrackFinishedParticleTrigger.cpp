/*
 * Runs a timer from construction to dispose that dispatches a particle event at a random window
 * position on every tick.
 */
#include "ui/animation/TrackFinishedParticleTrigger.h"

#include <random>

#include "core/GlobalEventDispatcher.h"
#include "core/utils/STimer.h"
#include "ui/UIHooks.h"

TrackFinishedParticleTrigger::TrackFinishedParticleTrigger(std::function<double()> random)
    : _random(std::move(random)) {
  // Without a generator of the caller's, all triggers share one engine that is seeded once.
  if (!_random) {
    _random = [] {
      static std::mt19937 rng{std::random_device{}()};
      return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    };
  }
  _timer = std::make_unique<STimer>(INTERVAL_MS, [this](const std::any&) { emit(); });
  _timer->start();
}

TrackFinishedParticleTrigger::~TrackFinishedParticleTrigger() { dispose(); }

void TrackFinishedParticleTrigger::emit() {
  // The braces fix the order of the draws, x before y: 0.5 and 0.25 give the middle across and a
  // quarter of the way down.
  _record.emitterStagePosition = Vec2{UILayout::WINDOW_WIDTH * _random(), UILayout::WINDOW_HEIGHT * _random()};
  _record.particleId = "gadgetcoinsmedium";
  GlobalEventDispatcher::Instance().dispatchEventWith(EMIT, false, _record);
}

void TrackFinishedParticleTrigger::dispose() {
  _record = {};
  // The timer's callback uses this object, so the timer has to end first.
  if (_timer) _timer->dispose();
  _timer.reset();
}
