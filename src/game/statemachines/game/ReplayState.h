#pragma once

#include "statemachines/game/GameStateBase.h"

class ReplayState : public GameStateBase {
 public:
  ReplayState() : GameStateBase("ReplayState") {}
  void enter(const std::any& data) override;
  void exit() override;
};
