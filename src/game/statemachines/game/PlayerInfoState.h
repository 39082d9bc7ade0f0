#pragma once

#include "statemachines/game/GameStateBase.h"

class PlayerInfoState : public GameStateBase {
 public:
  PlayerInfoState() : GameStateBase("PlayerInfoState") {}
  void enter(const std::any& data) override;
  void exit() override;
};
