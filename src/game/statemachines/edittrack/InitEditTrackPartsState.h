#pragma once
#include <memory>

#include "statemachines/game/GameStateBase.h"

class IEditTrackCinema;

// Builds the editor's track picture behind the loading screen, then hands it
// to the editor.
class InitEditTrackPartsState : public GameStateBase {
 public:
  InitEditTrackPartsState() : GameStateBase("InitEditTrackPartsState") {}
  void enter(const std::any& data) override;
  void exit() override;
  int segmentIndex() const { return _segmentIndex; }

 private:
  std::shared_ptr<IEditTrackCinema> _cinema;
  int _segmentIndex = 0;
};
