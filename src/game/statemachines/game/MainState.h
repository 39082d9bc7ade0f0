/*
 * Declares the main menu state, whose only data is the replay behind the menu.
 */
#pragma once

#include "statemachines/game/GameStateBase.h"
#include "ui/stateui/ReplayBackdrop.h"

class MainState : public GameStateBase {
 public:
  static constexpr int FULL_HOUSE_CARS = 4;  // cars owned for the achievement
  // Passed to the server call together with the track id.
  static constexpr int GHOST_COUNT = 10;

  MainState() : GameStateBase("MainState") {}
  void enter(const std::any& data) override;
  void exit() override;
  const ReplayBackdrop& replay() const { return _replay; }

 private:
  ReplayBackdrop _replay;
};
