#pragma once
#include <memory>

#include "core/statemachine/State.h"

// Loads, one request after the other, the catalogues the game reads from the
// game context, then fades to black.
class ServerDataState : public State {
 public:
  void enter(const std::any& data) override;
  void exit() override;

 private:
  void loadItems();
  void loadRules();
  void loadTrackTypes();
  void loadTrackParts();
  void loadTrack();
  void loadAvailableCars();
  void finished();
  // A callback guard: replies that arrive after the state was left are dropped.
  std::shared_ptr<bool> _visit;
};
