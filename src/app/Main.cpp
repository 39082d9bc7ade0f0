/*
 * Turns the command line into options, checks the script and the assets, sets up the platform and
 * then runs the game inside the frame loop until something asks it to quit. A hook called once a
 * frame watches for the running game's main state and decides when to stop for --exit-when-running
 * or --frames. After the loop the screenshot is taken, the parts are taken down in a fixed order,
 * and the exit status is chosen from the signal, the script's result and whether the main state
 * was reached.
 */
#include "Main.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameAssembly.h"
#include "GameSeams.h"
#include "MainRoot.h"
#include "ScriptFile.h"
#include "ScriptRunner.h"
#include "context/ApplicationContext.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "firebase/FirebaseContext.h"
#include "model/PlayerModel.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/app/QuitSignals.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "tutorial/TutorialContext.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/hud/PlayerResourcesView.h"
#include "ui/hud/PlayerInfoView.h"
#include "ui/CountUpLabel.h"

// Parsing goes on after a mistake, so error holds the last problem found while ok stays false. A
// flag given twice keeps its last value.
MainOptions MainOptions::parse(int argc, char** argv) {
  MainOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference, so taking a value also skips that word in the outer loop. The next
    // word is taken whatever it looks like: "--assets --headless" makes "--headless" the assets
    // folder.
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
      // strtol gives 0 for text that is not a number, and run treats 0 frames as no limit.
      o.frames = std::strtol(n.c_str(), nullptr, 10);
    } else if (a == "--request-delay") {
      std::string n;
      value(n);
      o.requestDelayMs = static_cast<int>(std::strtol(n.c_str(), nullptr, 10));
    } else if (a == "--headless") o.headless = true;
    else if (a == "--exit-when-running") o.exitWhenRunning = true;
    else if (a == "--no-tutorial") o.noTutorial = true;
    else if (a == "--frame-clock") o.frameClock = true;
    else {
      o.ok = false;
      o.error = "unknown flag " + a;
    }
  }
  return o;
}

namespace {
// What the HUD shows next to what the server sent, for test runs.
void logHud() {
  const auto& player = ApplicationContext::Instance()->playerModel();
  if (player) {
    // The casts below drop any fraction, so the log shows whole numbers; hudShowsPlayer converts
    // the same way before it compares.
    const Resources& r = player->resources();
    Logger::Log("player: name=" + player->playername().value_or("") +
                " currencyA=" + std::to_string(static_cast<long long>(r.currencyA)) +
                " currencyB=" + std::to_string(static_cast<long long>(r.currencyB)) +
                " premium=" + std::to_string(static_cast<long long>(r.premium)));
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

// Whether the HUD's counters have reached the player's resources.
bool hudShowsPlayer() {
  const auto& player = ApplicationContext::Instance()->playerModel();
  PlayerHUD* hud = PlayerHUD::Instance();
  // With no player or no HUD there is nothing to wait for, so the answer is yes and the quit is
  // not held up.
  if (!player || !hud || !hud->resources()) return true;
  // Keeps only the digits, so grouping marks in the label do not matter: "1,250" becomes "1250"
  // and matches a resource of 1250.
  auto digits = [](const std::string& s) {
    std::string d;
    for (char c : s)
      if (c >= '0' && c <= '9') d += c;
    return d;
  };
  const Resources& r = player->resources();
  const auto& view = hud->resources();
  return digits(view->playerCurrencyA()->shownText()) == std::to_string(static_cast<long long>(r.currencyA)) &&
         digits(view->playerCurrencyB()->shownText()) == std::to_string(static_cast<long long>(r.currencyB)) &&
         digits(view->playerPremium()->shownText()) == std::to_string(static_cast<long long>(r.premium));
}

// Why the folder cannot be the game's application folder, or "" when it
// holds the built assets (atlases and language files).
std::string missingAssets(const std::filesystem::path& folder) {
  // The overloads with an error code return false instead of throwing, so a path that cannot be
  // read is reported like a missing one.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder";
  if (!std::filesystem::is_regular_file(folder / "img" / "gui.json", ec)) return "it has no img/gui.json";
  if (!std::filesystem::is_directory(folder / "loca", ec)) return "it has no loca folder";
  return {};
}

// States are compared by address with the machine's own state objects. Either machine may still be
// missing during start-up, which counts as not reached.
bool runningGameReached(MainRoot& root) {
  ApplicationStateMachine* app = root.applicationStateMachine();
  if (!app || app->currentState() != &app->gameRunning()) return false;
  GameStateMachine* game = app->gameRunning().gameStateMachine();
  return game && game->currentState() == &game->main();
}
}  // namespace

int Main::run(int argc, char** argv) {
  platform::QuitSignals::install();
  MainOptions options = MainOptions::parse(argc, argv);
  if (!options.ok) {
    Logger::LogError("kestrun: " + options.error);
    return 2;
  }
  // The script is read before the window and the game are made, so a bad file ends the run with
  // status 3 and nothing to take down.
  std::vector<ScriptCommand> script;
  if (!options.script.empty()) {
    std::string error;
    if (!ScriptFile::load(options.script, script, error)) {
      Logger::LogError("script: " + error);
      return 3;
    }
  }
  // The frame clock starts at the wall clock's time, so the server's times
  // and the game's agree at start-up.
  if (options.frameClock) platform::Clock::useVirtualTime(true, platform::Clock::nowMs());
  // Read after the clock mode is chosen, so that this and the later reading for the start-up time
  // are taken in the same mode.
  const double launchMs = platform::Clock::counterMs();
  if (!options.assets.empty()) platform::Files::setApplicationFolder(options.assets);
  const std::filesystem::path appFolder = platform::Files::applicationFolder();
  if (const std::string why = missingAssets(appFolder); !why.empty()) {
    Logger::LogError("kestrun: no game assets in " + appFolder.string() + " (" + why +
                     "); give the built assets folder with --assets");
    return 4;
  }
  if (!options.storage.empty()) platform::Files::setStorageFolder(options.storage);
  platform::Files::makeFolders(platform::Files::storageFolder());
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::Device::setLaunchArguments(args);
  FirebaseContext::setStartupArgs(args);

  DeviceType::init();
  platform::LoopDef def;
  def.headless = options.headless;
  // The window stays hidden only when the run both takes a screenshot and ends by itself.
  def.window.hidden = !options.screenshot.empty() && options.exitWhenRunning;
  def.fps = 60;
  def.frameClock = options.frameClock;
  platform::Loop loop(def);
  if (!loop.ok()) {
    Logger::LogError("kestrun: no window (" + loop.error() + "); use --headless");
    return 3;
  }
  platform::SoundSystem::instance().init(true);
  // The id is kept because this hook must outlast the game and is removed only after takeDown.
  const platform::FrameHookId tweens =
      platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });

  // current gives the shared options, which are filled in before the game is made and started.
  // Without --server the address already there stays.
  AppStartOptions& start = AppStartOptions::current();
  if (!options.server.empty()) start.serverUrl = options.server;
  start.exitWhenRunning = options.exitWhenRunning;
  start.requestDelayMs = options.requestDelayMs;
  TutorialContext::enabled = !options.noTutorial;
  // The quit function holds a reference to loop, which is declared earlier and so outlives the
  // game.
  GameAssembly game(loop, [&loop] { loop.requestQuit(); });
  game.start();
  MainRoot& root = game.root();
  std::unique_ptr<ScriptRunner> runner;
  if (!options.script.empty()) runner = std::make_unique<ScriptRunner>(options.script, std::move(script), loop, root);

  bool reached = false;
  double quitWhenHudSettled = 0;  // counter ms; 0 while not asked to quit
  // The hook captures locals of run by reference, root among them, so it has to be removed before
  // the game goes down.
  const platform::FrameHookId watch = platform::addFrameHook([&](double) {
    if (!reached && runningGameReached(root)) {
      reached = true;
      Logger::Log("kestrun: running game reached after " +
                  std::to_string(static_cast<long>(platform::Clock::counterMs() - launchMs)) + " ms");
      GameSeams::logEmptySeams();
      // A few more frames let the fade and the HUD settle before a screenshot.
      if (options.exitWhenRunning) {
        // A screenshot run first waits 2500 and then sets a deadline 10000 ms ahead: called at
        // counter 6500, it gives up waiting for the HUD at 16500. Without a screenshot the delay
        // is 0 and the HUD is not waited for.
        platform::delayedCall(options.screenshot.empty() ? 0 : 2500,
                              [&quitWhenHudSettled] { quitWhenHudSettled = platform::Clock::counterMs() + 10000; });
      }
    }
    // The HUD counts up to the player's latest numbers; a screenshot waits
    // for it (a busy machine takes longer), but never for ever.
    if (quitWhenHudSettled > 0 &&
        (options.screenshot.empty() || hudShowsPlayer() || platform::Clock::counterMs() > quitWhenHudSettled)) {
      // Back to 0, so the HUD is logged and the quit requested once, even if more frames follow.
      quitWhenHudSettled = 0;
      logHud();
      loop.requestQuit();
    }
    // The 1 stands for the frame now being played: with --frames 3 the quit is requested when
    // frameCount is 2. The last test keeps the message from being repeated.
    if (options.frames > 0 && loop.frameCount() + 1 >= options.frames && !loop.quitRequested()) {
      Logger::Log("kestrun: " + std::to_string(options.frames) + " frames played (--frames), stopping");
      loop.requestQuit();
    }
  });
  loop.run();
  // Read once, so the log line and the exit status below speak of the same signal.
  const int signal = platform::QuitSignals::pending();
  // Has to come before takeDown, while the game's display is still there; a headless run writes no
  // picture.
  if (!options.screenshot.empty() && !loop.headless()) loop.saveScreenshot(options.screenshot);
  if (signal != 0) Logger::Log(std::string("kestrun: stopped by ") + platform::QuitSignals::name(signal));
  else if (!reached) Logger::LogError("kestrun: stopped before the running game was reached");
  // Read now, because the runner is released before the exit status is chosen.
  const bool scriptFailed = runner && runner->failed();

  // Down in the reverse order of the making: the script, the game, then the
  // frame hooks and the sound device; the loop closes the window last.
  runner.reset();
  platform::removeFrameHook(watch);
  game.takeDown();
  platform::removeFrameHook(tweens);
  platform::SoundSystem::instance().shutdown();
  // A signal outranks a failed script, and that outranks an unreached game. SIGTERM, number 15,
  // gives 143.
  if (signal != 0) return 128 + signal;
  if (scriptFailed) return 3;
  return reached || !options.exitWhenRunning ? 0 : 1;
}
