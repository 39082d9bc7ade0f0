#pragma once
// The whole game inside the test process against the development server on
// a free loopback port, assembled and taken down as the game executable does
// it (GameAssembly).
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/app/DrawPacer.h"
#include "tutorial/TutorialContext.h"

#include "GameAssembly.h"
#include "core/platform/DeviceType.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Pollers.h"
#include "platform/app/Loop.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "support/InProcessServer.h"

namespace testsupport {

class InProcessGame : public ::testing::Test {
 protected:
  // `name` tells the test's temporary folder apart.
  explicit InProcessGame(std::string name) : name_(std::move(name)) { loopDef.headless = true; }

  void SetUp() override {
    if (frameClock) platform::Clock::useVirtualTime(true);
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("kestrun_" + name_ + "_" + std::to_string(rd()));
    startServer();
    if (HasFatalFailure()) return;
    platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
    platform::Files::setStorageFolder(folder / "client");
    platform::Files::makeFolders(folder / "client");
    DeviceType::init();
    openLoop();
    if (HasFatalFailure()) return;
    tweens_ = platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
    AppStartOptions& o = AppStartOptions::current();
    o.serverUrl = "http://127.0.0.1:" + std::to_string(port);
    TutorialContext::enabled = false;  // these screens are played without the tutorial
    beforeStart();
    if (HasFatalFailure()) return;
    assembly = std::make_unique<GameAssembly>(*loop, [] {});
    assembly->start();
    machine = assembly->applicationStateMachine();
  }
  // What a test prepares once the server, the loop and the storage folder are
  // there and the game is not yet started (a stand-in server in front of the
  // real one through AppStartOptions, a store file).
  virtual void beforeStart() {}
  void TearDown() override {
    machine = nullptr;
    assembly.reset();
    if (tweens_ != 0) platform::removeFrameHook(tweens_);
    tweens_ = 0;
    loop.reset();
    stopServer();
    if (frameClock) platform::Clock::useVirtualTime(false);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // The loop the game runs in; by default headless, from loopDef.
  virtual void openLoop() { loop = std::make_unique<platform::Loop>(loopDef); }

  void startServer() {
    local = std::make_unique<InProcessServer>(folder / "server", devserver::HashCost::minimal(), seedDir);
    ASSERT_TRUE(local->ok());
    server = local->game.get();
    port = local->port;
  }
  void stopServer() {
    if (local) local->stop();
  }

  // Runs frames of 1/60 s until done() or the time-out, in seconds of the
  // game's clock (frames / 60); each() after every frame.
  bool runUntil(const std::function<bool()>& done) { return runUntil(done, waitSeconds); }
  bool runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
    const long long frames = std::llround(seconds * 60);
    for (long long i = 0; i < frames; ++i) {
      if (done()) return true;
      frame();
      if (each) each();
    }
    return done();
  }
  // One frame of 1/60 s. On the frame clock the game's clock moves by
  // exactly that and the next frame may follow at once; frames keep real
  // time only while a server request or a store statement is under way, so
  // the server has the time it needs whatever the machine's load.
  void frame() {
    const double start = platform::Clock::realCounterMs();
    if (frameClock) {
      ++clockFrames_;
      platform::Clock::advance(static_cast<double>(clockFrames_) * 1000.0 / 60 - platform::Clock::counterMs());
    }
    // As the executable on the frame clock, a window is drawn about 30 times
    // a real second, not every frame (a screenshot draws for itself).
    const bool draw = loop->headless() || !frameClock || pacer_.due(start);
    loop->frame(1.0 / 60, draw);
    if (draw) pacer_.drawn(start, platform::Clock::realCounterMs());
    if (!frameClock || platform::outsideWorkBusy()) {
      const double left = 1000.0 / 60 - (platform::Clock::realCounterMs() - start);
      if (left > 1) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
    }
  }
  GameStateMachine* game() {
    if (machine->currentState() != &machine->gameRunning()) return nullptr;
    return machine->gameRunning().gameStateMachine();
  }
  bool inMainMenu() {
    GameStateMachine* g = game();
    return g && g->currentState() == &g->main();
  }

  platform::LoopDef loopDef;  // a test fixture may set the window size first
  double waitSeconds = 40;    // runUntil's time-out when none is given, game seconds
  // Timers, delayed calls and tweens on the frame clock (1/60 s a frame)
  // instead of real time, as the game executable's --frame-clock runs them,
  // so that a game plays the same however fast the frames go. Off only for a
  // test that needs the wall clock, set before SetUp.
  bool frameClock = true;
  std::string seedDir;  // the server's seed data; empty: the sources'
  std::filesystem::path folder;
  std::unique_ptr<InProcessServer> local;
  devserver::GameServer* server = nullptr;  // the local server's game, for its records
  int port = -1;
  std::unique_ptr<platform::Loop> loop;
  std::unique_ptr<GameAssembly> assembly;
  ApplicationStateMachine* machine = nullptr;  // the assembly's

 private:
  std::string name_;
  long long clockFrames_ = 0;
  platform::DrawPacer pacer_;
  platform::FrameHookId tweens_ = 0;
};

}  // namespace testsupport
