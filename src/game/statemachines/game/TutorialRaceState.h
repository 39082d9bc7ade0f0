#pragma once

#include "statemachines/game/GameStateBase.h"

class TutorialRaceState : public GameStateBase {
 public:
  TutorialRaceState() : GameStateBase("TutorialRaceState") {}
  void enter(const std::any& data) override;
  void exit() override;
};
