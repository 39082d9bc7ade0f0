// The whole game in a benchmark's process against the local development
// server on a free loopback port, assembled and taken down as the game
// executable does it (GameAssembly), with frames driven by the benchmark.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "GameAssembly.h"
#include "support/ButtonReady.h"
#include "support/InProcessServer.h"
#include "context/LayerContext.h"
#include "core/platform/DeviceType.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/app/Pollers.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/files/Files.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "statemachines/race/RaceStateMachine.h"
#include "tutorial/TutorialContext.h"
#include "ui/KButton.h"

namespace bench {

struct GameOptions {
  bool gl = false;          // a hidden window with the GL backend; else headless
  bool frameClock = false;  // every frame moves the game's clock by exactly 1/60 s
  std::string seedDir;      // the server's seed data; empty: the sources'
};

// The game, without its tutorial, against a server of its own.
class Game {
 public:
  explicit Game(const GameOptions& o) : _options(o) {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("kestrun_bench_" + std::to_string(rd()));
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (o.gl && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (o.frameClock) platform::Clock::useVirtualTime(true, platform::Clock::nowMs());  // the server's times agree
    server =
        std::make_unique<testsupport::InProcessServer>(folder / "server", devserver::HashCost::minimal(), o.seedDir);
    if (!server->ok()) {
      error = "no server port";
      return;
    }
    platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
    platform::Files::setStorageFolder(folder / "client");
    platform::Files::makeFolders(folder / "client");
    DeviceType::init();
    platform::LoopDef def;
    def.headless = !o.gl;
    def.window.hidden = true;
    def.window.vsync = false;
    loop = std::make_unique<platform::Loop>(def);
    if (!loop->ok()) {
      error = "no window: " + loop->error();
      return;
    }
    platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
    AppStartOptions::current().serverUrl = "http://127.0.0.1:" + std::to_string(server->port);
    TutorialContext::enabled = false;
    assembly = std::make_unique<GameAssembly>(*loop, [this] { loop->requestQuit(); });
    assembly->start();
  }
  bool ok() const { return error.empty(); }

  platform::Stage& stage() { return loop->stage(); }
  GameStateMachine* game() {
    ApplicationStateMachine& app = *assembly->applicationStateMachine();
    return app.currentState() == &app.gameRunning() ? app.gameRunning().gameStateMachine() : nullptr;
  }
  bool inState(const char* name) { return game() && std::string(game()->currentName()) == name; }
  RaceStateMachine* race() {
    GameStateMachine* g = game();
    return g && g->currentState() == &g->race() ? g->race().raceStateMachine() : nullptr;
  }
  // One frame of 1/60 s. On the frame clock the game's clock moves by
  // exactly that; frames keep real time only while a server request or a
  // store statement is under way.
  void frame() {
    const double start = platform::Clock::realCounterMs();
    if (_options.frameClock) {
      ++_frames;
      platform::Clock::advance(static_cast<double>(_frames) * 1000.0 / 60 - platform::Clock::counterMs());
    }
    loop->frame(1.0 / 60);
    if (!_options.frameClock || platform::outsideWorkBusy()) {
      const double left = 1000.0 / 60 - (platform::Clock::realCounterMs() - start);
      if (left > 1) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
    }
  }
  // Frames until done() or the time-out in seconds of the game's clock;
  // each() after every frame.
  bool runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
    const long long frames = static_cast<long long>(seconds * 60);
    for (long long i = 0; i < frames; ++i) {
      if (done()) return true;
      frame();
      if (each) each();
    }
    return done();
  }
  // A tap at the centre of the button with that id once it is on the stage
  // and enabled, as a player's finger: down in one frame, up in the next.
  bool tap(const std::string& id, double seconds) {
    if (!runUntil([&] { return testsupport::buttonReady(id); }, seconds)) return false;
    const platform::Rectangle r = KButton::getButtonById(id)->getBounds(nullptr);
    stage().injectTouch(1, platform::TouchPhase::Began, r.x + r.width / 2, r.y + r.height / 2);
    frame();
    stage().injectTouch(1, platform::TouchPhase::Ended, r.x + r.width / 2, r.y + r.height / 2);
    frame();
    return true;
  }
  // Takes the game down as the executable does and ends the process.
  [[noreturn]] void exit(int status) {
    assembly.reset();
    loop.reset();
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::exit(status);
  }

  std::filesystem::path folder;
  std::unique_ptr<testsupport::InProcessServer> server;
  std::unique_ptr<platform::Loop> loop;
  std::unique_ptr<GameAssembly> assembly;
  std::string error;

 private:
  GameOptions _options;
  long long _frames = 0;
};

}  // namespace bench
