/*
 * Declares the garage state that needs no ticket and keeps no data.
 */
#pragma once

#include "statemachines/game/GameStateBase.h"

class GarageWithoutRaceState : public GameStateBase {
 public:
  GarageWithoutRaceState() : GameStateBase("GarageWithoutRaceState") {}
  void enter(const std::any& data) override;
  void exit() override;
};
