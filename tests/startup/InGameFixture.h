#pragma once
// The application machine inside the test process against the development
// server on a free loopback port, with a chosen display backend: the whole
// start-up, then what a test does in the running game.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "tutorial/TutorialContext.h"
#include "GameServer.h"
#include "HttpServer.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "ui/KButton.h"
#include "core/platform/DeviceType.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"

class InGameFixture : public ::testing::Test {
 protected:
  // headless: the null backend; else a window (GL, under Xvfb in the suite).
  void startGame(bool headless) {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("kestrun_ingame_" + std::to_string(rd()));
    devserver::ServerConfig config;
    config.dataDir = (folder / "server").string();
    config.port = 0;
    config.hashCost = devserver::HashCost::minimal();
    server = std::make_unique<devserver::GameServer>(config);
    http = std::make_unique<devserver::HttpServer>(*server);
    port = http->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    thread = std::thread([this] { http->run(); });

    platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
    platform::Files::setStorageFolder(folder / "client");
    platform::Files::makeFolders(folder / "client");
    DeviceType::init();
    TutorialContext::enabled = false;  // the race is played without the tutorial's lessons
    platform::LoopDef def;
    def.headless = headless;
    def.window.width = 960;
    def.window.height = 640;
    loop = std::make_unique<platform::Loop>(def);
    ASSERT_TRUE(loop->ok()) << loop->error();
    platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
    // As the game's entry does on every resize.
    LayerContext::setWindowSize(static_cast<int>(loop->stage().stageWidth()),
                                static_cast<int>(loop->stage().stageHeight()));
    root = std::make_shared<platform::Sprite>();
    loop->stage().addChild(root);
    AppStartOptions& o = AppStartOptions::current();
    o.serverUrl = "http://127.0.0.1:" + std::to_string(port);
    o.frameSource = &loop->stage();
    o.displayRoot = root.get();
    machine = StateMachine::make<ApplicationStateMachine>();
  }
  void TearDown() override {
    ServerAPI::destroyInstance();
    if (http) http->stop();
    if (thread.joinable()) thread.join();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // The contexts live for the process, as in the game; this process ends here.
    std::fflush(nullptr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  // Runs frames of 1/60 s (as fast as they go, the server answering in real
  // time) until done() or the time-out in real seconds; each() after every frame.
  bool runUntil(const std::function<bool()>& done, double seconds = 40, const std::function<void()>& each = {}) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      loop->frame(1.0 / 60);
      if (each) each();
      std::this_thread::sleep_for(std::chrono::microseconds(fastFrames ? 0 : 2000));
    }
    return done();
  }
  GameStateMachine* game() {
    if (machine->currentState() != &machine->gameRunning()) return nullptr;
    return machine->gameRunning().gameStateMachine();
  }
  bool inState(const char* name) {
    GameStateMachine* g = game();
    return g && std::string(g->currentName()) == name;
  }
  // A touch down and up at a stage point, one frame apart, as the mouse makes it.
  void tapAt(float x, float y) {
    loop->stage().injectTouch(1, platform::TouchPhase::Began, x, y);
    loop->frame(1.0 / 60);
    loop->stage().injectTouch(1, platform::TouchPhase::Ended, x, y);
    loop->frame(1.0 / 60);
  }
  // Taps the centre of the button with that id once it is on the stage.
  bool tapButton(const std::string& id, double seconds = 20) {
    if (!runUntil([&] {
          KButton* b = KButton::getButtonById(id);
          return b && b->stage() && b->isEnabled();
        }, seconds))
      return false;
    runUntil([] { return false; }, 0.5);  // let it settle (pop-ins)
    KButton* b = KButton::getButtonById(id);
    if (!b) return false;
    const platform::Rectangle r = b->getBounds(nullptr);
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
    return true;
  }
  static void request(const char* e, std::any data = {}) {
    StateMachineDispatcher::Instance().sendSwitchStateRequest(e, std::move(data));
  }

  std::filesystem::path folder;
  std::unique_ptr<devserver::GameServer> server;
  std::unique_ptr<devserver::HttpServer> http;
  std::thread thread;
  int port = -1;
  std::unique_ptr<platform::Loop> loop;
  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<ApplicationStateMachine> machine;
  bool fastFrames = false;
};
