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

#include "AppMachineFixture.h"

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
