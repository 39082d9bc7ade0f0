/*
 * Declares the settings state, which keeps no data of its own.
 */
#pragma once

#include "statemachines/game/GameStateBase.h"

class SettingsState : public GameStateBase {
 public:
  SettingsState() : GameStateBase("SettingsState") {}
  void enter(const std::any& data) override;
  void exit() override;
};
