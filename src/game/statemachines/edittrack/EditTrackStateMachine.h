#pragma once
#include "core/statemachine/StateMachine.h"
#include "statemachines/edittrack/EditTrackPartsState.h"
#include "statemachines/edittrack/EditTrackTransitions.h"
#include "statemachines/edittrack/InitEditTrackPartsState.h"
#include "statemachines/edittrack/ViewMyTrackState.h"

// The own track's screens while the game is in its EditTrack state: the
// view over its replay, the loading of the editor, the editor itself.
class EditTrackStateMachine : public StateMachine, public EditTrackTransitions {
 public:
  EditTrackStateMachine() = default;
  void shutDown() override;
  const char* currentName() const;

  ViewMyTrackState& view() { return _view; }
  InitEditTrackPartsState& init() { return _init; }
  EditTrackPartsState& edit() { return _edit; }

 protected:
  void configureStateMachine() override;

 private:
  ViewMyTrackState _view;
  InitEditTrackPartsState _init;
  EditTrackPartsState _edit;
};
