/*
 * Game state that opens the mechanic upgrade screen on entry and closes it on exit.
 */
#pragma once

#include "statemachines/game/GameStateBase.h"

class UpgradeMechanicState : public GameStateBase {
 public:
  UpgradeMechanicState() : GameStateBase("UpgradeMechanicState") {}
  void enter(const std::any& data) override;
  void exit() override;
};
