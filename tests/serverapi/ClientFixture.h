/*
 * Builds a whole client for each test and takes it apart again. SetUp first puts the timers on
 * virtual time and clears what an earlier test left in the singletons, then opens the stores, and
 * only then creates the server client, the contexts and the hooks. A test starts some work, turns
 * the loop with runUntil or pumpQueue, and reads paths, switches and logLines to see what came of
 * it.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/Pump.h"
#include "GameSeams.h"
#include "ScriptedServer.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/statemachine/SwitchStateRequestData.h"
#include "core/utils/LocalDatabase.h"
#include "gameservice/GameServiceContext.h"
#include "platform/log/Log.h"
#include "serverapi/CredentialStore.h"
#include "serverapi/ServerAPI.h"

using testsupport::pumpUntil;

// The client as the application wires it, against a scripted loopback
// server: contexts, the local store and the secure storage in a fresh temp
// folder, and the hooks installed. Server-error switches and log lines are
// recorded.
class ClientFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers in the name keep test processes that run side by side out of each other's
    // files.
    folder = std::filesystem::temp_directory_path() / ("kestrun_client_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    platform::setLogSink([this](platform::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    platform::Clock::useVirtualTime(true);
    platform::TimerScheduler::instance().clearAll();
    GlobalEventDispatcher::Instance().removeAllEventListeners();

    LocalDatabase::destroyForTests();
    LocalDatabase::init();
    openStore();
    CredentialStore::init(folder / "secure");
    ServerAPI::destroyInstance();
    ServerAPI::init(server.base(), "", 3, 3, 15000);
    api = ServerAPI::Instance();
    ApplicationContext::init();
    GameContext::init();
    GameServiceContext::init();
    GameSeams::installServerClient();
    switchListener = StateMachineDispatcher::Instance().addEventListener(
        StateMachineDispatcher::SWITCH_STATE_REQUEST, [this](platform::Event& e) {
          // The pointer form of any_cast gives null when the event carries other data, so such an
          // event is skipped instead of throwing.
          if (auto* d = std::any_cast<SwitchStateRequestData>(&e.data)) switches.push_back(d->transition());
        });
  }
  void TearDown() override {
    // The listener and the log sink both capture this fixture, so both have to be removed before
    // it is destroyed.
    StateMachineDispatcher::Instance().removeEventListener(switchListener);
    GameSeams::uninstall();
    ServerAPI::destroyInstance();
    GameServiceContext::destroyForTests();
    GameContext::destroyForTests();
    ApplicationContext::destroyForTests();
    CredentialStore::destroyForTests();
    LocalDatabase::destroyForTests();
    GlobalEventDispatcher::Instance().removeAllEventListeners();
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(false);
    platform::setLogSink({});
    std::error_code ec;
    // Errors are dropped: a file that cannot be removed does not fail a test that is already over.
    std::filesystem::remove_all(folder, ec);
  }

  // The SQL worker is a real thread: poll until the predicate holds.
  static bool runUntil(const std::function<bool()>& done) {
    // At most 5000 turns with a sleep of 1 ms each, so at least five real seconds pass before it
    // gives up. The loop does not advance the virtual clock itself.
    for (int i = 0; i < 5000; ++i) {
      platform::runPollers();
      platform::TimerScheduler::instance().poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void openStore() {
    // The callback writes to this local by reference, so the function waits for it before
    // returning.
    bool open = false;
    LocalDatabase::Instance()->initDatabase((folder / "is.db").string(), "qdtable", [&] { open = true; });
    ASSERT_TRUE(runUntil([&] { return open; }));
  }
  void reopenStore() {
    // Statements still queued are finished first; the new instance then opens the same file and
    // finds what the test wrote.
    ASSERT_TRUE(runUntil([] { return LocalDatabase::Instance()->pendingStatements() == 0; }));
    LocalDatabase::destroyForTests();
    LocalDatabase::init();
    openStore();
  }
  bool pumpQueue() {
    return pumpUntil([&] { return api->queueLength() == 0; });
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& s : server.seen()) out.push_back(s.path);
    return out;
  }
  bool logged(const std::string& text) const {
    for (const auto& l : logLines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // A player reply of the "get" operation.
  static std::string playerJson(const std::string& id, int level, double a, double b, double premium) {
    return nlohmann::json{{"_id", id},
                          {"name", "n"},
                          {"level", level},
                          {"resources", {{"currencyA", a}, {"currencyB", b}, {"premium", premium}}}}
        .dump();
  }

  ScriptedServer server;
  ServerAPI* api = nullptr;
  std::filesystem::path folder;
  std::vector<std::string> logLines;
  std::vector<std::string> switches;
  platform::ListenerId switchListener = 0;
};
