#pragma once

// Transition event names of the race machine; every way out of a race asks
// the game machine for GAME_MAIN.
struct RaceTransitions {
  static constexpr const char* ON_INIT_DONE = "raceinitdone";
  static constexpr const char* ON_PLAYER_READY = "raceplayerready";
  static constexpr const char* ON_RPM_FINISHED = "racerpmfinished";
  static constexpr const char* ON_PLAYER_NEEDS_REVIVE = "raceneedrevive";
  static constexpr const char* ON_PLAYER_RIVIVED = "racerevived";
  static constexpr const char* ON_RACE_FINISHED = "racefinished";
  static constexpr const char* ON_RACE_RESULTS = "raceresults";
  static constexpr const char* ON_TIMEOUT = "racetimeout";
  static constexpr const char* ON_PAUSE = "racepause";
  static constexpr const char* ON_RPM_PAUSE = "rpmracepause";
  static constexpr const char* GAME_MAIN = "gsm_main";
  static constexpr const char* TIRES_FIRST_TOUCH = "firsttouch";
};
