/*
 * Names the object pools by string keys. ObjectPoolProvider compares the text, not the constant's
 * name, and refuses an id already registered, so each value here has to stay different from the
 * others. An object's poolId must answer the same text under which its pool was registered, or
 * giving it back looks for another pool.
 */
#pragma once

// Ids of the object pools, in the order the warm-up makes them.
struct ObjectPoolID {
  static constexpr const char* TF_POOL_ID = "atf";
  static constexpr const char* INV_TRACKMESH_POOL_ID = "itm";
  static constexpr const char* ANIMATION_LEVELUP = "ANIMATION_LEVELUP";
  static constexpr const char* ANIMATION_HEATSPHERE = "ANIMATION_HEATSPHERE";
  static constexpr const char* ANIMATION_RESOURCEBUILDING = "ANIMATION_RESOURCEBUILDING";
  static constexpr const char* ANIMATION_DEBRIS = "ANIMATION_DEBRIS";
  static constexpr const char* ANIMATION_THUNDER = "ANIMATION_THUNDER";
  // This value is also the beginning of the next two, so these ids must be compared whole, not by
  // prefix.
  static constexpr const char* ANIMATION_SMALLACC = "boostani_";
  static constexpr const char* ANIMATION_MEDIUMACC = "boostani_m_";
  static constexpr const char* ANIMATION_LARGEACC = "boostani_g_";
  // Likewise the beginning of the id below it.
  static constexpr const char* ANIMATION_SMALLCOIN = "coinani_";
  static constexpr const char* ANIMATION_MEDIUMCOIN = "coinani_5_";
  static constexpr const char* ANIMATION_GRAVITY = "gravity";
  static constexpr const char* ANIMATION_TRIGGER = "ANIMATION_TRIGGER";
  static constexpr const char* ANIMATION_DRONE = "ANIMATION_DRONE";
  static constexpr const char* ANIMATION_LASER = "ANIMATION_LASER";
  static constexpr const char* ANIMATION_SUPERSPEED = "ANIMATION_SUPERSPEED";
  static constexpr const char* CHAT_MESSAGE_VIEW = "CHAT_MESSAGE_VIEW";
  static constexpr const char* MECHANIC_FACE = "MECHANIC_FACE";
};
