#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/Pump.h"
#include "ScriptedServer.h"
#include "serverapi/ServerAPI.h"

using testsupport::pumpUntil;

// The bare server client against a scripted loopback server, on virtual
// time, logged in under sessionId; give-ups are counted instead of switching
// any state machine.
class ApiFixture : public ::testing::Test {
 protected:
  explicit ApiFixture(std::string sessionId) : _sessionId(std::move(sessionId)) {}

  void SetUp() override {
    platform::Clock::useVirtualTime(true);
    platform::TimerScheduler::instance().clearAll();
    ServerAPI::destroyInstance();
    ServerAPI::init(server.base(), "", 3, 3, 15000);
    api = ServerAPI::Instance();
    api->setSessionId(_sessionId);
    KestrunRequest::setGiveUpHandler([this](const std::optional<ServerError>& e) {
      switches++;
      lastSwitchError = e;
    });
  }
  void TearDown() override {
    ServerAPI::destroyInstance();
    KestrunRequest::setGiveUpHandler(nullptr);
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(false);
  }

  ScriptedServer server;
  ServerAPI* api = nullptr;
  int switches = 0;
  std::optional<ServerError> lastSwitchError;

 private:
  std::string _sessionId;
};
