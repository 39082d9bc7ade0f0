#pragma once

// Transition event names of the own track's machine.
struct EditTrackTransitions {
  static constexpr const char* ON_VIEW_MY_TRACK = "etsm_view";
  static constexpr const char* ON_INIT_EDIT_V2 = "etsm_init2";      // data: segment index (int, optional)
  static constexpr const char* ON_EDIT_MY_TRACK_V2 = "etsm_edit2";  // data: shared_ptr<IEditTrackCinema>
  static constexpr const char* ON_INIT_EDIT = "etsm_init";
};
