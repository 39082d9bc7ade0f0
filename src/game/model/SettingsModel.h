#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The player's own settings, stored per player as the JSON text of one object
// with seven keys in the local store, read whenever a player is put in place
// and pushed into the services that use them.
class SettingsModel {
 public:
  static constexpr const char* SETTINGS_VAL = "ks_settins";  // store key suffix (sic)
  static constexpr const char* SAVED = "ks_settings_save";

  // The store key: the player id followed directly by "ks_settins".
  static std::string storeKey(const std::string& playerId) { return playerId + SETTINGS_VAL; }

  // Reads that player's settings from the local store, or the defaults.
  void load(const std::string& playerId);
  // Pushes the values into the physics flags, the rotation control, the
  // music switch and the renderer choice.
  void applySettings() const;
  // Writes getAsObject's text under the player's key and saves the store.
  void save(const std::string& playerId) const;
  // The music switch (on when the volume is above 0) and the renderer choice
  // (0: high detail) of the sound and layer contexts; the game's assembly
  // fills them.
  static inline std::function<void(bool on)> toggleMusicHook;
  static inline std::function<void(int32_t index)> performanceIndexHook;

  // The stored text, or none. Text that does not parse is logged and treated
  // like no text: the defaults apply.
  void readFromText(const std::optional<std::string>& text);
  // A parsed stored object: every key read by the stored-settings rules
  // (absent flags false, absent music volume not-a-number, "pindex" 0 unless set).
  void readFromObject(const nlohmann::json& obj);
  // No stored settings: music 1, inverted rotation on, index 0, the two drawing
  // aids and the social flag off; the game-service flag is kept.
  void applyDefaults();
  // The object of the seven keys (not-a-number as null). Making it raises
  // "ks_settings_save" through the installed hook, before the caller writes it.
  nlohmann::json getAsObject() const;
  static void setSavedDispatcher(std::function<void()> dispatcher);

  bool showMassCenter() const { return showMassCenter_; }
  void setShowMassCenter(bool v) { showMassCenter_ = v; }
  bool showPhysicsDebug() const { return showPhysicsDebug_; }
  void setShowPhysicsDebug(bool v) { showPhysicsDebug_ = v; }
  double musicVolume() const { return musicVolume_; }
  void setMusicVolume(double v) { musicVolume_ = v; }
  // Music plays when the volume is above 0 (not-a-number: off).
  bool musicOn() const { return musicVolume_ > 0; }
  bool invertedRotation() const { return invertedRotation_; }
  void setInvertedRotation(bool v) { invertedRotation_ = v; }
  int32_t performanceIndex() const { return performanceIndex_; }
  void setPerformanceIndex(int32_t v) { performanceIndex_ = v; }
  bool gameservice() const { return gameservice_; }
  void setGameservice(bool v) { gameservice_ = v; }
  bool facebookconnect() const { return facebookconnect_; }
  void setFacebookconnect(bool v) { facebookconnect_ = v; }

 private:
  bool showMassCenter_ = false;
  bool showPhysicsDebug_ = false;
  double musicVolume_ = 1;
  bool invertedRotation_ = true;
  int32_t performanceIndex_ = 0;
  bool gameservice_ = false;
  bool facebookconnect_ = false;
};
