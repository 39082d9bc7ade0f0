#pragma once

// Transition event names of the application machine, for its states and
// for the screens that send the game back to the log-in.
struct ApplicationTransitions {
  static constexpr const char* ON_APP_INIT_DONE = "oaid";
  static constexpr const char* ON_GAMESERVICE_INIT_DONE = "ogsid";
  static constexpr const char* ON_RESSOURCE_LOADING_DONE = "orld";
  static constexpr const char* ON_LOGIN_DONE = "old";
  static constexpr const char* ON_GET_SERVER_DATA_DONE = "ogsdd";
  static constexpr const char* ON_AD_INIT_DONE = "ossaid";
  static constexpr const char* ON_WARMUP_DONE = "osswd";
  static constexpr const char* ON_RELOGIN = "ogrelog";
  static constexpr const char* ON_SERVER_ERROR = "ose_apsm";
  static constexpr const char* AFTER_SERVER_ERROR = "ase_apsm";
};
