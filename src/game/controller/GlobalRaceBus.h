#pragma once
#include "controller/IRaceBus.h"

// The race bus over the process-wide event bus of the running game.
class GlobalRaceBus : public IRaceBus {
 public:
  platform::ListenerId listen(const std::string& name, platform::Listener listener) override;
  void unlisten(platform::ListenerId id) override;
  void raise(const std::string& name, std::any data = {}) override;

 private:
  // Each listener gets its own owner key, so one name may be heard twice.
  unsigned long _nextOwner = 1;
};
