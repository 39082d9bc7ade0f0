#pragma once

#include "statemachines/game/GameStateBase.h"

class TestCarState : public GameStateBase {
 public:
  TestCarState() : GameStateBase("TestCarState") {}
  void enter(const std::any& data) override;
  void exit() override;
};
