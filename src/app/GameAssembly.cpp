#include "GameAssembly.h"

#include <string>

#include "GameSeams.h"
#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "context/DevelopContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/platform/ApplicationEvents.h"
#include "core/pool/MeshPoolProvider.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/utils/LocalDatabase.h"
#include "displayextension/TrackMeshPools.h"
#include "firebase/FirebaseContext.h"
#include "firebase/TrackingContext.h"
#include "gameservice/GameServiceContext.h"
#include "notifications/LocalNotificationContext.h"
#include "platform/app/Loop.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenManager.h"
#include "rating/RatingContext.h"
#include "serverapi/CredentialStore.h"
#include "serverapi/ServerAPI.h"
#include "sfx/SoundContext.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialContext.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/loading/AppLoading.h"
#include "ui/stateui/FullScreenUI.h"
#include "ui/stateui/LoadingBlockerUI.h"
#include "ui/stateui/ServerErrorUI.h"
#include "ui/stateui/SplashScreenUI.h"

namespace {
// Publishes the logical stage size (960 wide, 960 / aspect high) for the
// screens made from now on; nothing made earlier is laid out again.
void onResize(platform::Stage& stage) {
  LayerContext::setWindowSize(static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()));
  Logger::Log("on stage resize: " + std::to_string(static_cast<int>(stage.viewport().width)) + " x " +
              std::to_string(static_cast<int>(stage.viewport().height)));
  Logger::Log("on stage resize finished: " + std::to_string(static_cast<int>(stage.stageWidth())) + " x " +
              std::to_string(static_cast<int>(stage.stageHeight())));
}
}  // namespace

GameAssembly::GameAssembly(platform::Loop& loop, std::function<void()> quitApplication)
    : _loop(loop), _quit(std::move(quitApplication)) {}

GameAssembly::~GameAssembly() { takeDown(); }

ApplicationStateMachine* GameAssembly::applicationStateMachine() const {
  return _root ? _root->applicationStateMachine() : nullptr;
}

void GameAssembly::listenToStage() {
  platform::Stage& stage = _loop.stage();
  stage.setColor(0x000000);
  onResize(stage);
  _stageListeners.push_back(
      stage.addEventListener(platform::DisplayEvents::RESIZE, [&stage](platform::Event&) { onResize(stage); }));
  for (const char* name : {platform::DisplayEvents::ACTIVATE, platform::DisplayEvents::DEACTIVATE}) {
    _stageListeners.push_back(stage.addEventListener(
        name, [name](platform::Event&) { ApplicationEvents::Instance().dispatchEventWith(name); }));
  }
}

void GameAssembly::start() {
  if (_started) return;
  _started = true;
  listenToStage();
  platform::Stage& stage = _loop.stage();
  _root = std::make_shared<MainRoot>();
  stage.addChild(_root);
  AppStartOptions& options = AppStartOptions::current();
  options.frameSource = &stage;
  options.contentScaleFactor = stage.contentScaleFactor();
  options.displayRoot = _root.get();
  GameSeams::install(_quit);
  _root->start();
}

void GameAssembly::takeDown() {
  if (!_started || _takenDown) return;
  _takenDown = true;
  // The machine leaves its state first: the running game's machine, its
  // screens and the states' timers and listeners go while every context
  // they reach still stands.
  if (_root) _root->stop();
  takeDownScreens();
  // What the states left pending (a registration's store retry, a log-in
  // retry, handlers whose release waits for the next frame) goes now, while
  // every context its captures could reach still stands: the loop has ended,
  // so none of it would ever run.
  dropPendingCalls();
  takeDownContexts();
  GameSeams::uninstall();
  AppStartOptions& options = AppStartOptions::current();
  options.displayRoot = nullptr;
  options.frameSource = nullptr;
  if (_root) {
    _root->removeFromParent();
    _root->dispose();
    _root.reset();
  }
  platform::Stage& stage = _loop.stage();
  for (platform::ListenerId id : _stageListeners) stage.removeEventListener(id);
  _stageListeners.clear();
  emptyProcessWideState();
}

// The screens that stay open across states: the running game's HUD and
// blocker, the start-up's splash and loading screen, the error screen.
void GameAssembly::takeDownScreens() {
  LoadingBlockerUI::destroyForTests();
  PlayerHUD::destroyForTests();
  ServerErrorUI::close();
  FullScreenUI::close();
  AppLoading::close();
  SplashScreenUI::close();
}

// The contexts in the reverse order of their making (see the class comment).
void GameAssembly::takeDownContexts() {
  // The developer tools', made last (from the settings), if at all.
  DevelopContext::destroyForTests();
  // The running game's and the warm-up's.
  LocalNotificationContext::destroyForTests();
  TrackingContext::destroyForTests();
  if (TutorialContext* tutorial = TutorialContext::Instance()) tutorial->unloadTutorial();
  TrackMeshPools::Instance().clear();
  MeshPoolProvider::Instance().dispose();
  ObjectPoolProvider::Instance().dispose();
  RatingContext::destroyForTests();
  AdContext::destroyForTests();
  // The log-in's and the resource loading's.
  CredentialStore::destroyForTests();
  TextureProvider::destroyForTests();
  // The first start-up state's.
  FirebaseContext::destroyForTests();
  LocalDatabase::destroyForTests();
  TutorialContext::destroyForTests();
  PhysicsContext::destroy();
  SoundContext::destroyForTests();
  LayerContext::destroyForTests();
  GameContext::destroyForTests();
  GameServiceContext::destroyForTests();
  LocaProvider::destroyForTests();
  ServerAPI::destroyInstance();
  ApplicationContext::destroyForTests();
}

void GameAssembly::dropPendingCalls() {
  platform::TweenManager::instance().clear();
  platform::TimerScheduler::instance().clearAll();
}

// The buses and schedulers that live in function statics: emptied, so their
// static destructors find nothing that reaches another object.
void GameAssembly::emptyProcessWideState() {
  StateMachineDispatcher::Instance().removeAllEventListeners();
  GlobalEventDispatcher::Instance().removeAllEventListeners();
  ApplicationEvents::Instance().removeAllEventListeners();
  // Whatever the contexts' own take-down scheduled.
  dropPendingCalls();
}
