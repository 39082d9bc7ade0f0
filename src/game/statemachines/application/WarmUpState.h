#pragma once
#include "core/statemachine/State.h"

// Starts the music; the first time also makes the pools, loads the tutorial
// and starts the tracking and reminder services.
class WarmUpState : public State {
 public:
  static constexpr int SLOW_CONNECTION_MS = 290;  // development client only
  static constexpr int MESHES_PER_SEGMENT_TYPE = 200;

  void enter(const std::any& data) override;
  void exit() override;
  bool warmedUp() const { return _warmedUp; }

  static void createObjectPools();
  static void createMeshPools();

 private:
  void onTutorialLoaded();
  bool _warmedUp = false;
};
