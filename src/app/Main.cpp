#include "Main.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "MainRoot.h"
#include "ScriptFile.h"
#include "ScriptRunner.h"
#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "core/logging/Logger.h"
#include "core/platform/ApplicationEvents.h"
#include "core/platform/DeviceType.h"
#include "firebase/FirebaseContext.h"
#include "model/PlayerModel.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/device/Device.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/popup/CloseAppPopup.h"
#include "ui/hud/PlayerResourcesView.h"
#include "ui/hud/PlayerInfoView.h"
#include "ui/CountUpLabel.h"
#include "ui/stateui/FullScreenUI.h"
#include "ui/stateui/ServerErrorUI.h"
#include "ui/stateui/SplashScreenUI.h"
#include "ui/stateui/StateHud.h"

MainOptions MainOptions::parse(int argc, char** argv) {
  MainOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        o.ok = false;
        o.error = a + " needs a value";
        return;
      }
      out = argv[++i];
    };
    if (a == "--assets") value(o.assets);
    else if (a == "--storage") value(o.storage);
    else if (a == "--server") value(o.server);
    else if (a == "--screenshot") value(o.screenshot);
    else if (a == "--script") value(o.script);
    else if (a == "--frames") {
      std::string n;
      value(n);
      o.frames = std::strtol(n.c_str(), nullptr, 10);
    } else if (a == "--request-delay") {
      std::string n;
      value(n);
      o.requestDelayMs = static_cast<int>(std::strtol(n.c_str(), nullptr, 10));
    } else if (a == "--headless") o.headless = true;
    else if (a == "--exit-when-running") o.exitWhenRunning = true;
    else {
      o.ok = false;
      o.error = "unknown flag " + a;
    }
  }
  return o;
}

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

// What the HUD shows next to what the server sent, for test runs.
void logHud() {
  const auto& player = ApplicationContext::Instance()->playerModel();
  if (player) {
    const Resources& r = player->resources();
    Logger::Log("player: name=" + player->playername().value_or("") + " currencyA=" + std::to_string(static_cast<long long>(r.currencyA)) +
                " currencyB=" + std::to_string(static_cast<long long>(r.currencyB)) + " premium=" + std::to_string(static_cast<long long>(r.premium)));
  }
  PlayerHUD* hud = PlayerHUD::Instance();
  if (!hud || !hud->resources()) {
    Logger::Log("hud: none");
    return;
  }
  const auto& view = hud->resources();
  Logger::Log("hud: name=" + view->playerInfo()->nameText()->text() +
              " currencyA=" + view->playerCurrencyA()->shownText() +
              " currencyB=" + view->playerCurrencyB()->shownText() + " premium=" + view->playerPremium()->shownText());
}

bool runningGameReached(MainRoot& root) {
  ApplicationStateMachine* app = root.applicationStateMachine();
  if (!app || app->currentState() != &app->gameRunning()) return false;
  GameStateMachine* game = app->gameRunning().gameStateMachine();
  return game && game->currentState() == &game->main();
}
}  // namespace

int Main::run(int argc, char** argv) {
  MainOptions options = MainOptions::parse(argc, argv);
  if (!options.ok) {
    Logger::LogError("kestrun: " + options.error);
    return 2;
  }
  std::vector<ScriptCommand> script;
  if (!options.script.empty()) {
    std::string error;
    if (!ScriptFile::load(options.script, script, error)) {
      Logger::LogError("script: " + error);
      return 3;
    }
  }
  const double launchMs = platform::Clock::counterMs();
  if (!options.assets.empty()) platform::Files::setApplicationFolder(options.assets);
  if (!options.storage.empty()) platform::Files::setStorageFolder(options.storage);
  platform::Files::makeFolders(platform::Files::storageFolder());
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::Device::setLaunchArguments(args);
  FirebaseContext::setStartupArgs(args);

  DeviceType::init();
  platform::LoopDef def;
  def.headless = options.headless;
  def.window.hidden = !options.screenshot.empty() && options.exitWhenRunning;
  def.fps = 60;
  platform::Loop loop(def);
  if (!loop.ok()) {
    Logger::LogError("kestrun: no window (" + loop.error() + "); use --headless");
    return 3;
  }
  platform::SoundSystem::instance().init(true);
  platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });

  platform::Stage& stage = loop.stage();
  stage.setColor(0x000000);
  onResize(stage);
  stage.addEventListener(platform::DisplayEvents::RESIZE, [&stage](platform::Event&) { onResize(stage); });
  for (const char* name : {platform::DisplayEvents::ACTIVATE, platform::DisplayEvents::DEACTIVATE}) {
    stage.addEventListener(name, [name](platform::Event&) { ApplicationEvents::Instance().dispatchEventWith(name); });
  }

  auto root = std::make_shared<MainRoot>();
  stage.addChild(root);
  AppStartOptions& start = AppStartOptions::current();
  if (!options.server.empty()) start.serverUrl = options.server;
  start.frameSource = &stage;
  start.displayRoot = root.get();
  start.exitWhenRunning = options.exitWhenRunning;
  start.requestDelayMs = options.requestDelayMs;
  AndroidBackButtonHandler::pressHudBackButton = [] { return StateHud::pressBackButton(); };
  CloseAppPopup::install([&loop] { loop.requestQuit(); });
  root->start();
  std::unique_ptr<ScriptRunner> runner;
  if (!options.script.empty()) runner = std::make_unique<ScriptRunner>(options.script, std::move(script), loop, *root);

  bool reached = false;
  platform::addFrameHook([&](double) {
    if (!reached && runningGameReached(*root)) {
      reached = true;
      Logger::Log("kestrun: running game reached after " +
                  std::to_string(static_cast<long>(platform::Clock::counterMs() - launchMs)) + " ms");
      // A few more frames let the fade and the HUD settle before a screenshot.
      if (options.exitWhenRunning) {
        platform::delayedCall(options.screenshot.empty() ? 0 : 2500, [&loop] {
          logHud();
          loop.requestQuit();
        });
      }
    }
    if (options.frames > 0 && loop.frameCount() + 1 >= options.frames) loop.requestQuit();
  });
  loop.run();
  if (!options.screenshot.empty() && !loop.headless()) loop.saveScreenshot(options.screenshot);
  if (!reached) Logger::LogError("kestrun: stopped before the running game was reached");
  const bool scriptFailed = runner && runner->failed();
  runner.reset();
  platform::SoundSystem::instance().shutdown();
  // The server client's pending timers hold callbacks into other singletons:
  // it goes first, while they all still exist.
  ServerAPI::destroyInstance();
  FullScreenUI::close();
  SplashScreenUI::close();
  ServerErrorUI::close();
  // The context singletons live for the whole process and call each other;
  // their destruction order across files is not defined, so the process ends
  // here without running static destructors (the store and files are saved).
  std::fflush(nullptr);
  if (scriptFailed) std::_Exit(3);
  std::_Exit(reached || !options.exitWhenRunning ? 0 : 1);
}
