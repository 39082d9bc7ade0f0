#pragma once
#include <memory>

#include "statemachines/game/GameStateBase.h"
#include "ui/KButton.h"
#include "ui/stateui/ReplayBackdrop.h"

class TrackModel;

// A track's ghosts replaying, with a button at the bottom that makes the
// camera follow the next ghost car (after the last, the first again).
class ReplayState : public GameStateBase {
 public:
  static constexpr double ANCHOR_X = 0.5;  // of the window width
  static constexpr double ANCHOR_Y = 0.5;  // of the window height
  static constexpr double CAM_SCALE = 0.8;

  ReplayState() : GameStateBase("ReplayState") {}
  void enter(const std::any& data) override;
  void exit() override;

  const ReplayBackdrop& replay() const { return _replay; }
  const KButtonPtr& switchPlayerButton() const { return _switchPlayer; }

 private:
  void switchPlayer();

  ReplayBackdrop _replay;
  KButtonPtr _switchPlayer;
};
