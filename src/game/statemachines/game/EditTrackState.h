#pragma once

#include "statemachines/game/GameStateBase.h"

class EditTrackState : public GameStateBase {
 public:
  EditTrackState() : GameStateBase("EditTrackState") {}
  void enter(const std::any& data) override;
  void exit() override;

 private:
  bool _listening = false;
};
