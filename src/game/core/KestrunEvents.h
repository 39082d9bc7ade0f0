#pragma once

// Names of bus events sent and heard across the game. The values are used as
// plain texts elsewhere too; they must stay exactly as written.
struct KestrunEvents {
  static constexpr const char* LOOPING_ENTER = "ks_loopenter";
  static constexpr const char* LOOPING_EXIT = "ks_loopexit";
  static constexpr const char* GRAVITY_UPDATE = "ks_garvupda";  // sic: senders and listeners match it
  static constexpr const char* RPM_GAME_WON = "ks_rpmwon";
  static constexpr const char* CHAT_MSG_UPDATE = "ks_chat_msg_upd";
  static constexpr const char* DISABLE_CAR_BODY = "ks_disable_cb";
  static constexpr const char* ENABLE_CAR_BODY = "ks_enable_cb";
  static constexpr const char* RESET_ROTATION = "ks_reset_rot";
  static constexpr const char* DEBRIS_DESTROYED = "ks_debris_dest";
  static constexpr const char* TUTORIAL_SEQUENCE_STARTED = "ks_tut_started";
  static constexpr const char* CAR_DEF_UPDATE = "ks_car_def_update";
  static constexpr const char* CAM_SHAKE = "ks_camshake";
};
