#pragma once
#include <cstddef>
#include <vector>

#include "core/IUpdateable.h"

// What the physics world and the track passes need of the application's
// update cycle: a slot to register in and to leave. The application context
// implements it; tests and tools use SimpleUpdateCycle.
class IUpdateCycle {
 public:
  virtual ~IUpdateCycle() = default;
  virtual void registerForUpdateCycle(IUpdateable* updatable) = 0;
  virtual void unregisterForUpdateCycle(IUpdateable* updatable) = 0;
};

// The cycle that the world and the passes register with. Whoever owns the
// frame loop installs its cycle here at start-up.
class UpdateCycleHook {
 public:
  static IUpdateCycle* get();
  static void set(IUpdateCycle* cycle);  // nullptr: registrations are ignored
};

// A plain update cycle: registration order, fixed step, an object appended
// during a pass runs later in that same pass, an object removed during a pass
// is not updated again in it. Registering an object twice is a crash.
class SimpleUpdateCycle : public IUpdateCycle {
 public:
  static constexpr double FRAME_STEP = 1000.0 / 60.0 * 0.001;  // seconds

  void registerForUpdateCycle(IUpdateable* updatable) override;
  void unregisterForUpdateCycle(IUpdateable* updatable) override;
  void runFrame(double timeDelta = FRAME_STEP);
  bool contains(const IUpdateable* updatable) const;
  std::size_t size() const { return _list.size(); }

 private:
  std::vector<IUpdateable*> _list;
  std::size_t _position = 0;  // next index to update during a pass
  bool _inPass = false;
};
