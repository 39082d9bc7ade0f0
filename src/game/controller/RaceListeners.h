#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/events/EventDispatcher.h"

// The bus listeners one controller holds, removed together on dispose.
class RaceListeners {
 public:
  RaceListeners() = default;
  RaceListeners(const RaceListeners&) = delete;
  RaceListeners& operator=(const RaceListeners&) = delete;
  ~RaceListeners() { clear(); }

  void listen(platform::EventDispatcher* bus, const std::string& type, platform::Listener fn) {
    if (!bus) return;
    _bus = bus;
    _ids.push_back(bus->addEventListener(type, std::move(fn)));
  }
  void clear() {
    if (_bus) {
      for (auto id : _ids) _bus->removeEventListener(id);
    }
    _ids.clear();
    _bus = nullptr;
  }

 private:
  platform::EventDispatcher* _bus = nullptr;
  std::vector<platform::ListenerId> _ids;
};
