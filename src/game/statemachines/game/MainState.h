#pragma once

#include "statemachines/game/GameStateBase.h"

class MainState : public GameStateBase {
 public:
  MainState() : GameStateBase("MainState") {}
  void enter(const std::any& data) override;
  void exit() override;
};
