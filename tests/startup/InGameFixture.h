#pragma once
// The whole game inside the test process (tests/support/InProcessGame.h),
// started when the test asks with the display backend it chooses, the
// window 960 x 640, and what a test does in the running game.
#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/ButtonReady.h"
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
#include "platform/display/Touch.h"
#include "platform/files/Files.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "statemachines/race/RaceStateMachine.h"
#include "model/TicketModel.h"
#include "serverapi/TicketLoader.h"
#include "view/racetrack/RaceTrackCinema.h"
#include "support/InProcessGame.h"

class InGameFixture : public testsupport::InProcessGame {
 protected:
  InGameFixture() : InProcessGame("ingame") {}
  // The game starts in startGame, not before the test.
  void SetUp() override {}

  // headless: the null backend; else a window (GL, under Xvfb in the suite).
  void startGame(bool headless) {
    loopDef.headless = headless;
    loopDef.window.width = 960;
    loopDef.window.height = 640;
    InProcessGame::SetUp();
  }
  void openLoop() override {
    InProcessGame::openLoop();
    ASSERT_TRUE(loop->ok()) << loop->error();
    // As the game's entry does on every resize.
    LayerContext::setWindowSize(static_cast<int>(loop->stage().stageWidth()),
                                static_cast<int>(loop->stage().stageHeight()));
  }
  // Frames until done() or the time-out in game seconds (InProcessGame).
  bool runUntil(const std::function<bool()>& done, double seconds = 40, const std::function<void()>& each = {}) {
    return InProcessGame::runUntil(done, seconds, each);
  }
  // Taps the centre of the button with that id once it is on the stage.
  bool tapButton(const std::string& id, double seconds = 20) {
    if (!runUntil([&] { return testsupport::buttonReady(id); }, seconds)) return false;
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

  // The server's next ticket for the player, as the race preview loads it.
  std::shared_ptr<TicketModel> serverTicket() {
    std::shared_ptr<TicketModel> t;
    bool done = false;
    ServerAPI::Instance()->ticketLoader().loadTicket(std::nullopt, true, [&](std::shared_ptr<TicketModel> got) {
      t = std::move(got);
      done = true;
    });
    EXPECT_TRUE(runUntil([&] { return done; }));
    return t;
  }
  RaceStateMachine* race() { return game() ? game()->race().raceStateMachine() : nullptr; }
  RaceTrackCinema* cinema() {
    RaceStateMachine* r = race();
    return r ? dynamic_cast<RaceTrackCinema*>(r->sharedIngameData().raceTrackCinema.get()) : nullptr;
  }
};
