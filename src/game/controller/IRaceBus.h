#pragma once
#include <any>
#include <string>

#include "platform/events/EventDispatcher.h"

// The event bus the race's controllers raise and hear race events on. The
// running game passes the process-wide bus; a headless race its own.
class IRaceBus {
 public:
  virtual ~IRaceBus() = default;
  virtual platform::ListenerId listen(const std::string& name, platform::Listener listener) = 0;
  virtual void unlisten(platform::ListenerId id) = 0;
  virtual void raise(const std::string& name, std::any data = {}) = 0;
};

// A bus of its own, for headless races and tests.
class LocalRaceBus : public IRaceBus {
 public:
  platform::ListenerId listen(const std::string& name, platform::Listener listener) override {
    return _dispatcher.addEventListener(name, std::move(listener));
  }
  void unlisten(platform::ListenerId id) override { _dispatcher.removeEventListener(id); }
  void raise(const std::string& name, std::any data = {}) override {
    _dispatcher.dispatchEventWith(name, std::move(data));
  }
  // The dispatcher's own spelling, for test code.
  platform::ListenerId addEventListener(const std::string& name, platform::Listener listener) {
    return listen(name, std::move(listener));
  }
  void dispatchEventWith(const std::string& name, std::any data = {}) { raise(name, std::move(data)); }

 private:
  platform::EventDispatcher _dispatcher;
};
