/*
 * Names the events by which states ask for a switch. The data sent along is a std::any, so sender
 * and receiver must agree on its exact type.
 */
#pragma once

// Transition event names of the game machine: the screens of the running
// game ask for them.
struct GameTransitions {
  static constexpr const char* ON_MAIN = "gsm_main";
  // The garage, test car and tutorial states send a shared_ptr<RacingStateData> with it.
  static constexpr const char* ON_RACE = "gsm_race";
  static constexpr const char* ON_RETRY = "gsm_retry";
  static constexpr const char* ON_SETTINGS = "gsm_settings";
  // Carries the player id as a std::string; a string literal would not be recognised by the
  // receiving state.
  static constexpr const char* ON_PLAYERINFO = "gsm_playerinfo";
  static constexpr const char* ON_LOADCHALLENGES = "gsm_loadchallenges";
  static constexpr const char* ON_GARAGE = "gsm_garage";
  static constexpr const char* ON_RACELESS_GARAGE = "gsm_rlgarage";
  static constexpr const char* ON_UPGRADE = "gsm_upgrade";
  static constexpr const char* ON_MYTRAACK = "gsm_my_track";
  static constexpr const char* ON_LOADTRACK = "gsm_load_track";
  static constexpr const char* ON_PREVIEWTRACK = "gsm_preview_track";
  static constexpr const char* ON_WATCHREPLAY = "gsm_replay";
  static constexpr const char* ON_TUTORIAL_RACE = "gsm_tutorial";
  static constexpr const char* ON_MECHANIC_UPGRADE = "gsm_mechupgr";
  static constexpr const char* ON_TESTRACE = "gsm_testrace";
};
