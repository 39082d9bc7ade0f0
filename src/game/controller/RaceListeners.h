/*
 * Remembers the id of each listener registered through it, so that clear or the destructor can
 * unlisten them all.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "controller/IRaceBus.h"

// The bus listeners one controller holds, removed together on dispose.
class RaceListeners {
 public:
  RaceListeners() = default;
  // A copy would hold the same ids and unlisten them a second time.
  RaceListeners(const RaceListeners&) = delete;
  RaceListeners& operator=(const RaceListeners&) = delete;
  ~RaceListeners() { clear(); }

  void listen(IRaceBus* bus, const std::string& type, platform::Listener fn) {
    if (!bus) return;
    // One bus is remembered for all ids, so an instance must stay with a single bus until clear.
    _bus = bus;
    _ids.push_back(bus->listen(type, std::move(fn)));
  }
  void clear() {
    if (_bus) {
      for (auto id : _ids) _bus->unlisten(id);
    }
    _ids.clear();
    _bus = nullptr;
  }

 private:
  IRaceBus* _bus = nullptr;
  std::vector<platform::ListenerId> _ids;
};
