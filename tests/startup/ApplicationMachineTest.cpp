// The application machine inside the test process, against the development
// server on a free loopback port: the whole start-up, then the switches the
// running game can receive.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "GameServer.h"
#include "HttpServer.h"
#include "context/GameContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/platform/DeviceType.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "displayextension/TrackMeshPools.h"
#include "model/TrackSegmentDefinition.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/ServerError.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "ui/stateui/ServerErrorUI.h"

namespace {
class AppMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("kestrun_appmachine_" + std::to_string(rd()));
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
    platform::LoopDef def;
    def.headless = true;
    loop = std::make_unique<platform::Loop>(def);
    platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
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
  // Runs frames at real time until done() or the time-out.
  bool runUntil(const std::function<bool()>& done, double seconds = 40) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      loop->frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  bool inMainMenu() {
    if (machine->currentState() != &machine->gameRunning()) return false;
    GameStateMachine* game = machine->gameRunning().gameStateMachine();
    return game && game->currentState() == &game->main();
  }
  std::string at() const { return machine->currentName(); }

  std::filesystem::path folder;
  std::unique_ptr<devserver::GameServer> server;
  std::unique_ptr<devserver::HttpServer> http;
  std::thread thread;
  int port = -1;
  std::unique_ptr<platform::Loop> loop;
  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<ApplicationStateMachine> machine;
};

void request(const char* e, std::any data = {}) {
  StateMachineDispatcher::Instance().sendSwitchStateRequest(e, std::move(data));
}
}  // namespace

TEST_F(AppMachine, StartsUpAndAnswersTheRunningGamesSwitches) {
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();
  // The first warm-up: a mesh pool per segment type, the development client's slow connection.
  for (const auto& def : GameContext::Instance()->trackTypes()) {
    EXPECT_TRUE(TrackMeshPools::Instance().hasPool(def->type().value_or(""))) << def->type().value_or("");
  }
  EXPECT_TRUE(machine->warmUp().warmedUp());

  // Codes that have no transition from the running game change nothing.
  for (const char* e : {"oaid", "ogsid", "old", "ogsdd", "ossaid", "osswd", "ase_apsm"}) {
    request(e);
    EXPECT_EQ(at(), "GameRunningState") << e;
  }

  // A relogin asked for on the bus runs the log-in again; the warm-up then makes nothing.
  GlobalEventDispatcher::Instance().dispatchEventWith("game_relogin");
  EXPECT_EQ(at(), "LoginState");
  request("orld");  // no transition from the log-in
  EXPECT_EQ(at(), "LoginState");
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();

  // A server error with its record shows the error screen; OK leads to the log-in.
  request("ose_apsm", ServerError("broken", "player", "test", 500));
  EXPECT_EQ(at(), "AppErrorState");
  EXPECT_NE(ServerErrorUI::instance(), nullptr);
  request("ase_apsm");
  EXPECT_EQ(at(), "LoginState");
  EXPECT_EQ(ServerErrorUI::instance(), nullptr);
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();

  // A transport failure passes the error state without a screen.
  request("ose_apsm");
  EXPECT_EQ(at(), "LoginState");
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();

  // An account restore ("orld" in the running game) logs in again.
  request("orld");
  EXPECT_EQ(at(), "LoginState");
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();
}
