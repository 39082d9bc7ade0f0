/*
 * Sets up the program's shared contexts, then opens the local database and starts Firebase, each
 * of these two going on in its callback. The settings are made in the last callback, and only then
 * does the state report itself done. The start options must be filled before entry, since the
 * server address, frame source and display root are read from them here.
 */
#include "statemachines/application/AppInitState.h"

#include <memory>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "core/utils/LocalDatabase.h"
#include "factory/DevTrackPartFactory.h"
#include "firebase/FirebaseContext.h"
#include "gameservice/GameServiceContext.h"
#include "model/SettingsModel.h"
#include "platform/files/Files.h"
#include "serverapi/ClientConfig.h"
#include "serverapi/ServerAPI.h"
#include "sfx/SoundContext.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "tutorial/TutorialContext.h"

void AppInitState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: AppInitState");
  const AppStartOptions& options = AppStartOptions::current();
  ApplicationContext::init(options.frameSource, 60);

  // The config comes first because the server client takes the key from it as an argument.
  ClientConfig::current().loadFromFile(ClientConfig::defaultPath());
  ServerAPI::init(options.serverUrl, ClientConfig::current().apiKey, ApplicationContext::CLIENT_VERSION,
                  ApplicationContext::REQUEST_RETRY, ApplicationContext::REQUEST_TIMEOUT);
  Logger::Log("server: " + options.serverUrl);
  if (options.requestDelayMs > 0) ServerAPI::Instance()->setSlowConnection(options.requestDelayMs);

  LocaProvider::init();
  GameServiceContext::init();
  GameContext::init();
  if (options.displayRoot) LayerContext::init(options.displayRoot);
  SoundContext::init();
  if (!PhysicsContext::Instance()) PhysicsContext::init();
  TutorialContext::init();

  if (DeviceType::isWindows()) DevTrackPartFactory::execute(platform::Files::storageFolder().string());
  LocaProvider::Instance()->setMarkNotFoundLoca(false);

  LocalDatabase::init();
  const std::string file = platform::Files::inStorageFolder(ApplicationContext::DB_FILE_NAME).string();
  LocalDatabase::Instance()->initDatabase(file, ApplicationContext::DB_TABLE_NAME, [this] {
    // Without a parent machine there is nothing to report to, so the chain ends here. The check is
    // repeated after Firebase, as the state may have lost its machine in between.
    if (parentStateMachine() == nullptr) return;
    FirebaseContext::init([this] {
      if (parentStateMachine() == nullptr) return;
      // SoundContext also waits for these settings: while they are null, an activation starts no
      // music.
      ApplicationContext::Instance()->setSettings(std::make_shared<SettingsModel>());
      dispatchTransitionEvent(ApplicationTransitions::ON_APP_INIT_DONE);
    });
  });
}

void AppInitState::exit() { State::exit(); }
