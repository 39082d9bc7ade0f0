#include "context/UpdateCycleHook.h"

#include <algorithm>
#include <typeinfo>

#include "core/logging/Logger.h"

namespace {
IUpdateCycle* g_cycle = nullptr;
}

IUpdateCycle* UpdateCycleHook::get() { return g_cycle; }
void UpdateCycleHook::set(IUpdateCycle* cycle) { g_cycle = cycle; }

void SimpleUpdateCycle::registerForUpdateCycle(IUpdateable* updatable) {
  if (contains(updatable)) {
    Logger::LogCrash(std::string("You added ") + typeid(*updatable).name() + " to the update queue already!");
  }
  _list.push_back(updatable);
}

void SimpleUpdateCycle::unregisterForUpdateCycle(IUpdateable* updatable) {
  auto it = std::find(_list.begin(), _list.end(), updatable);
  if (it == _list.end()) return;
  const auto index = static_cast<std::size_t>(it - _list.begin());
  _list.erase(it);
  // Keep the pass on the object that followed the removed one.
  if (_inPass && index < _position) --_position;
}

void SimpleUpdateCycle::runFrame(double timeDelta) {
  _inPass = true;
  // _position is the index of the next object to update; the length is read
  // anew at every position, so objects appended during the pass run in it.
  for (_position = 0; _position < _list.size();) {
    IUpdateable* current = _list[_position];
    ++_position;
    current->update(timeDelta);
  }
  _inPass = false;
}

bool SimpleUpdateCycle::contains(const IUpdateable* updatable) const {
  return std::find(_list.begin(), _list.end(), updatable) != _list.end();
}
