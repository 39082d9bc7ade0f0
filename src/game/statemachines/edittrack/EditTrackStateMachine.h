#pragma once
#include "core/statemachine/StateMachine.h"
#include "statemachines/edittrack/EditTrackPartsState.h"
#include "statemachines/edittrack/InitEditTrackPartsState.h"
#include "statemachines/edittrack/ViewMyTrackState.h"

// The own track's screens while the game is in its EditTrack state: the
// view over its replay, the loading of the editor, the editor itself.
class EditTrackStateMachine : public StateMachine {
 public:
  static constexpr const char* ON_VIEW_MY_TRACK = "etsm_view";
  static constexpr const char* ON_INIT_EDIT_V2 = "etsm_init2";   // data: segment index (int, optional)
  static constexpr const char* ON_EDIT_MY_TRACK_V2 = "etsm_edit2";  // data: shared_ptr<IEditTrackCinema>
  static constexpr const char* ON_INIT_EDIT = "etsm_init";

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
