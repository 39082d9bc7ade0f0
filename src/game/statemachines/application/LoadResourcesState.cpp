/*
 * Loads what the first screens need in a fixed chain: language files, then textures, then sounds.
 * Each step starts in the callback of the one before, and the last one raises the transition. Each
 * callback first checks for a parent machine and ends the chain when there is none.
 */
#include "statemachines/application/LoadResourcesState.h"

#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceInfo.h"
#include "platform/files/Files.h"
#include "sfx/SoundContext.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "statemachines/application/StartupProgress.h"
#include "textures/TextureProvider.h"
#include "ui/stateui/SplashScreenUI.h"

void LoadResourcesState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: LoadResourcesState");
  const std::string code = DeviceInfo::language();
  LocaProvider::Instance()->loadForDeviceLanguage(code, [this](bool ok) {
    if (parentStateMachine() == nullptr) return;
    // Without any language file the game still starts: texts show as their
    // keys, which is better than a start-up that never ends.
    if (!ok) Logger::LogError("start-up goes on without language files");
    // Started whether or not the language files loaded, since ok only decides about the log line.
    TextureProvider::init(
        [this] {
          if (parentStateMachine() == nullptr) return;
          // The splash screen and the first progress step wait for this callback, so they come
          // after the texture set-up.
          SplashScreenUI::create();
          StartupProgress::show("loading", 0.1);
          SoundContext::Instance()->loadSounds([this] {
            if (parentStateMachine() == nullptr) return;
            dispatchTransitionEvent(ApplicationTransitions::ON_RESSOURCE_LOADING_DONE);
          });
        },
        platform::Files::inApplicationFolder("img").string(), AppStartOptions::current().contentScaleFactor);
  });
}

void LoadResourcesState::exit() { State::exit(); }
