#pragma once
// The whole game inside the test process against the development server on
// a free loopback port, assembled as the game executable assembles it. Each
// test ends its process in TearDown (the contexts live for the process, as
// in the game), so a test runs alone in its process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tutorial/TutorialContext.h"

#include "GameSeams.h"
#include "GameServer.h"
#include "HttpServer.h"
#include "core/platform/DeviceType.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"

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
    platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
    root = std::make_shared<platform::Sprite>();
    loop->stage().addChild(root);
    AppStartOptions& o = AppStartOptions::current();
    o.serverUrl = "http://127.0.0.1:" + std::to_string(port);
    o.frameSource = &loop->stage();
    o.contentScaleFactor = loop->stage().contentScaleFactor();
    o.displayRoot = root.get();
    GameSeams::install([] {});
    TutorialContext::enabled = false;  // these screens are played without the tutorial
    machine = StateMachine::make<ApplicationStateMachine>();
  }
  void TearDown() override {
    ServerAPI::destroyInstance();
    stopServer();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // The contexts live for the process, as in the game; this process ends here.
    std::fflush(nullptr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  // The loop the game runs in; by default headless, from loopDef.
  virtual void openLoop() { loop = std::make_unique<platform::Loop>(loopDef); }

  void startServer() {
    devserver::ServerConfig config;
    config.dataDir = (folder / "server").string();
    config.port = 0;
    config.hashCost = devserver::HashCost::minimal();
    server = std::make_unique<devserver::GameServer>(config);
    http = std::make_unique<devserver::HttpServer>(*server);
    port = http->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    thread = std::thread([this] { http->run(); });
  }
  void stopServer() {
    if (http) http->stop();
    if (thread.joinable()) thread.join();
  }

  // Runs frames of 1/60 s, frameGap of real time apart, until done() or the
  // time-out in real seconds; each() after every frame.
  bool runUntil(const std::function<bool()>& done) { return runUntil(done, waitSeconds); }
  bool runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      if (frameClock) platform::Clock::advance(16);
      loop->frame(1.0 / 60);
      if (each) each();
      std::this_thread::sleep_for(frameGap);
    }
    return done();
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
  double waitSeconds = 40;    // runUntil's time-out when none is given
  std::chrono::milliseconds frameGap{2};  // real time between frames
  // Timers and delayed calls on a clock that runs 16 ms per frame instead of
  // real time, so that a race plays the same however fast the frames go. A
  // whole number of milliseconds keeps every due time exact: with 1000/60 the
  // rounding decided, by where the race began on the clock, whether a timer
  // of whole frames fired a frame early or late. Set before SetUp; the server
  // still answers in real time.
  bool frameClock = false;
  std::filesystem::path folder;
  std::unique_ptr<devserver::GameServer> server;
  std::unique_ptr<devserver::HttpServer> http;
  std::thread thread;
  int port = -1;
  std::unique_ptr<platform::Loop> loop;
  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<ApplicationStateMachine> machine;

 private:
  std::string name_;
};

}  // namespace testsupport
