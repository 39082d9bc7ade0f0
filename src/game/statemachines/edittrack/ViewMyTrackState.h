#pragma once
#include "statemachines/game/GameStateBase.h"
#include "ui/stateui/ReplayBackdrop.h"

// The own track over its replay, with its status, leaderboard and buttons.
class ViewMyTrackState : public GameStateBase {
 public:
  static constexpr double CAM_SCALE = 0.4;

  ViewMyTrackState() : GameStateBase("ViewMyTrackState") {}
  void enter(const std::any& data) override;
  void exit() override;
  const ReplayBackdrop& replay() const { return _replay; }

 private:
  ReplayBackdrop _replay;
};
