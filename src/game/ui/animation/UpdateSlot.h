#pragma once
#include <random>

#include "context/UpdateCycleHook.h"
#include "core/IUpdateable.h"

// Joining and leaving the game's update cycle, and the random numbers the
// effects jitter with.
namespace update_slot {
inline void join(IUpdateable* u) {
  if (auto* c = UpdateCycleHook::get()) c->registerForUpdateCycle(u);
}
inline void leave(IUpdateable* u) {
  if (auto* c = UpdateCycleHook::get()) c->unregisterForUpdateCycle(u);
}
// A uniform random number in [0, 1).
inline double random01() {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}
}  // namespace update_slot
