#pragma once

#include <memory>

#include "statemachines/edittrack/EditTrackStateMachine.h"
#include "statemachines/game/GameStateBase.h"

class EditTrackState : public GameStateBase {
 public:
  EditTrackState() : GameStateBase("EditTrackState") {}
  void enter(const std::any& data) override;
  void exit() override;
  // The own track's screens while this state runs, else none.
  EditTrackStateMachine* machine() const { return _machine.get(); }

 private:
  bool _listening = false;
  std::unique_ptr<EditTrackStateMachine> _machine;
};
