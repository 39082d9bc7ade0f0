#include "trackprocessor/Processor.h"

#include <exception>

#include "context/UpdateCycleHook.h"
#include "core/logging/Logger.h"

Processor::~Processor() { leaveCycle(); }

void Processor::process(ReadyCallback onReady, FailedCallback onFailed) {
  if (_processing) Logger::LogCrash("TrackProcessor is already processing");
  _processing = true;
  _failed = false;
  _failure.clear();
  _onReady = std::move(onReady);
  _onFailed = std::move(onFailed);
  _index = 0;
  _budget = STEPS_PER_UPDATE;  // taken before beforeWork may change it
  if (auto* cycle = UpdateCycleHook::get(); cycle && !_cycle) {
    cycle->registerForUpdateCycle(this);
    _cycle = cycle;
  }
  try {
    beforeWork();
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

void Processor::update(double) {
  if (!_processing) return;
  while (_budget-- > 0) {
    bool goOn = false;
    try {
      goOn = doWork(_index++);
    } catch (const std::exception& e) {
      _budget = STEPS_PER_UPDATE;
      fail(e.what());  // the callback may destroy this pass: nothing of it is touched after
      return;
    }
    if (!goOn) {
      leaveCycle();
      _processing = false;
      _budget = STEPS_PER_UPDATE;
      ReadyCallback ready = _onReady;  // the callback may destroy this pass: nothing of it is touched after
      if (ready) ready();
      return;
    }
  }
  _budget = STEPS_PER_UPDATE;
}

void Processor::fail(const std::string& reason) {
  Logger::LogError("track build failed: " + reason);
  leaveCycle();
  _processing = false;
  _failed = true;
  _failure = reason;
  FailedCallback failed = _onFailed;
  if (failed) failed(reason);
}

void Processor::leaveCycle() {
  if (!_cycle) return;
  // A cycle that is no longer the installed one has gone with its owner.
  if (_cycle == UpdateCycleHook::get()) _cycle->unregisterForUpdateCycle(this);
  _cycle = nullptr;
}

void Processor::dispose() {
  leaveCycle();
  _processing = false;
  _onReady = nullptr;
  _onFailed = nullptr;
}
