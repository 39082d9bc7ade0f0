#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "context/UpdateCycleHook.h"
#include "core/IUpdateable.h"
#include "platform/events/EventDispatcher.h"

class AndroidBackButtonHandler;
class PlayerModel;
class SettingsModel;

// The application's context singleton: the fixed-step per-frame update
// cycle, the pause flag, the own player and settings models and the
// application-wide constants. Made by the first start-up state through
// init(); every init makes a new context.
//
// The update cycle calls every registered object once per frame, in
// registration order, with the fixed step taken once when the context is
// made (1000 / frame rate × 0.001 s), never with measured time. An object
// registered during a pass is updated in that same pass after the objects
// registered before it; an object removed during a pass gets no further
// update in it, and its removal makes no other object miss its update.
class ApplicationContext : public IUpdateCycle {
 public:
  static constexpr int CLIENT_VERSION = 3;
  static constexpr int REQUEST_RETRY = 3;
  static constexpr int REQUEST_TIMEOUT = 15000;  // ms
  static constexpr const char* DB_FILE_NAME = "is.db";
  static constexpr const char* DB_TABLE_NAME = "qdtable";
  static constexpr const char* VERSION = "v1.0.55";
  static constexpr int RACETRACK_SEGMENT_WIDTH = 6;
  static constexpr int RACETRACK_HEIGHT = 3;
  static constexpr bool RELEASE = true;
  static constexpr bool DEV = false;
  static constexpr bool CONNECT_DEV = false;
  static constexpr bool NO_TUTORIAL = false;
  static inline bool MARKETING_MODE = false;

  // frameSource: the display root whose "enterFrame" drives the cycle (none
  // in tests, which call runUpdateCycle themselves). frameRate: the native
  // stage's frame rate. The new context becomes the update cycle of
  // UpdateCycleHook.
  static void init(platform::EventDispatcher* frameSource = nullptr, double frameRate = 60);
  static ApplicationContext* Instance() { return _instance.get(); }
  static bool initialized() { return _instance != nullptr; }
  static void destroyForTests();

  ~ApplicationContext() override;

  // Registering an object that is already registered is a crash (LogCrash);
  // the list keeps it once. Removing one that is not registered is silent.
  void registerForUpdateCycle(IUpdateable* updatable) override;
  void unregisterForUpdateCycle(IUpdateable* updatable) override;
  std::size_t updateCycleSize() const { return _updateList.size(); }
  bool inUpdateCycle(const IUpdateable* updatable) const;
  bool isRegistered(const IUpdateable* updatable) const;
  // One pass of the cycle (the enter-frame handler); nothing while paused.
  void runUpdateCycle();
  double timeStep() const { return _timeStep; }

  bool pause() const { return _pause; }
  void setPause(bool p) { _pause = p; }

  // Assigning keeps the model, has the settings model load and apply the
  // settings stored for its id and raises
  // "pmupdate_" on the bus on the next frame.
  const std::shared_ptr<PlayerModel>& playerModel() const { return _playerModel; }
  void setPlayerModel(std::shared_ptr<PlayerModel> model);
  const std::shared_ptr<SettingsModel>& settings() const { return _settings; }
  void setSettings(std::shared_ptr<SettingsModel> settings) { _settings = std::move(settings); }

  // Loads and applies the settings stored for a player id. When empty, the
  // settings model does it itself (load, then applySettings).
  static inline std::function<void(const std::string& playerId)> settingsHook;
  // Asks the server for the own player ("get"); the game's assembly fills it
  // with the server client's. Its reply handler calls setPlayerModel and then done.
  static inline std::function<void(std::function<void()> done, bool silent)> reloadPlayerHook;
  void updateMyPlayerModel(std::function<void()> done = {}, bool silent = false);

  // The one back-key handler, made with the context; it listens to the
  // key-down events of the frame source.
  AndroidBackButtonHandler* backButtonHandler() const { return _backButtonHandler.get(); }

  // The player's favourite car key in the local store: the id + "_favcar".
  std::string getFavouriteCarDBKey() const;

 private:
  ApplicationContext(platform::EventDispatcher* frameSource, double frameRate);
  static inline std::unique_ptr<ApplicationContext> _instance;

  double _timeStep;
  bool _pause = false;
  std::shared_ptr<PlayerModel> _playerModel;
  std::shared_ptr<SettingsModel> _settings;
  std::vector<IUpdateable*> _updateList;
  std::size_t _position = 0;  // next index during a pass
  bool _inPass = false;
  platform::EventDispatcher* _frameSource = nullptr;
  platform::ListenerId _frameListener = 0;
  std::unique_ptr<AndroidBackButtonHandler> _backButtonHandler;
};
