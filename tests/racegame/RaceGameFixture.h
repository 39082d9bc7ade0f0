#pragma once
// A race in the whole game inside the test process against the development
// server: through the main menu, the preview and the garage into the race,
// with the arrow keys and the race's own buttons.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "controller/ControllerCollection.h"
#include "controller/car/AccelerationController.h"
#include "core/GlobalEventDispatcher.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "core/utils/LocalDatabase.h"
#include "tutorial/TutorialContext.h"
#include "flow/support/FlowFixture.h"
#include "model/car/CarDefinition.h"
#include "model/car/EnginePartDefinition.h"
#include "model/car/CarModel.h"
#include "model/TicketModel.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/TicketLoader.h"
#include "platform/display/KeyboardEvent.h"
#include "statemachines/race/RaceStateMachine.h"

namespace racegametest {

class RaceGameTest : public flowtest::FlowTest {
 protected:
  // Every tutorial sequence a player has done by the time the rev game,
  // the pause and the rescue popups are offered.
  void finishTutorials() {
    for (const char* id : {"startrace", "startrace2", "startrace3", "racecontrolls", "flycontrolls", "orbs", "quests",
                           "carmaintenance", "buytrackpart"}) {
      player()->finishedTutorialIds().push_back(id);
      // The local record keeps them over every new player model from the server.
      LocalDatabase::Instance()->setValue(*player()->id() + id, "1");
    }
    // The sequences are read again, now without the finished ones.
    bool loaded = false;
    TutorialContext::Instance()->loadTutorial([&] { loaded = true; });
    runUntil([&] { return loaded; }, 10);
  }
  // Buys rescue items on the server, the way the shop does.
  void buyRescueItems(int n) {
    for (int i = 0; i < n; ++i) {
      bool done = false;
      ServerAPI::Instance()->buyItem("retry", [&](const nlohmann::json& reply) {
        if (reply.is_object() && reply.contains("player") && reply["player"].is_object())
          ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(reply["player"]));
        done = true;
      });
      ASSERT_TRUE(runUntil([&] { return done; }, 10));
    }
  }
  // Main menu -> preview -> garage -> the race's start lights.
  void raceFromTheMenu() {
    readyAtTheMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tapWhenThere("startrace"));
    ASSERT_TRUE(waitState("RacePreviewState")) << gameState();
    ASSERT_TRUE(tapWhenThere("selectcar"));
    ASSERT_TRUE(waitState("GarageState")) << gameState();
    startFromTheGarage();
  }
  // A new player in the main menu, past the tutorials, with the rescue items.
  void readyAtTheMenu() {
    ASSERT_TRUE(waitState("MainState", 60)) << gameState();
    runFor(1.5);
    finishTutorials();
    buyRescueItems(rescueItems);
    runFor(1.0);
  }
  // The ticket the open preview shows, loaded as the preview loads it.
  void loadPreviewTicket(std::shared_ptr<TicketModel>& ticket) {
    ServerAPI::Instance()->ticketLoader().loadTicket(std::nullopt, true,
                                                     [&](std::shared_ptr<TicketModel> t) { ticket = t; });
    ASSERT_TRUE(runUntil([&] { return ticket != nullptr; }, 10));
  }
  // Garage -> the race's start lights.
  void startFromTheGarage() {
    runFor(0.5);
    ASSERT_TRUE(tapWhenThere("finalystartrace"));
    ASSERT_TRUE(waitState("RaceState", 30)) << gameState();
    ASSERT_TRUE(runUntil([&] { return raceState() == "WaitForPlayer" || raceState() == "RPMGame"; }, 30))
        << raceState();
    if (raceState() == "WaitForPlayer") {
      runFor(0.5);
      key(AndroidBackButtonHandler::BACK_KEY_CODE, true);  // the loading screen's tap-to-continue
      key(AndroidBackButtonHandler::BACK_KEY_CODE, false);
    }
    ASSERT_TRUE(runUntil([&] { return raceState() == "RPMGame"; }, 30)) << raceState();
  }
  // Game time, not wall time: a loaded machine draws fewer frames a second.
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Gas, and the brake while the nose stands more than 0.45 rad up: carries
  // the car along a track, level in the air, without turning it over.
  void drive() {
    if (raceState() != "Race" || !race()->sharedIngameData().carModel->carBody()) return;
    const double a = std::remainder(race()->sharedIngameData().carModel->carBody()->GetAngle(), 2 * M_PI);
    brake(a > 0.45);
    gas(a <= 0.45);
  }
  // Drives the race with drive() until it leaves its racing state, onFrame
  // (called in each racing frame) says enough, or the game seconds run out;
  // a car stuck on its roof takes the rescue bought for it. The keys are let
  // go at the end.
  void driveRace(const std::function<bool()>& onFrame, double seconds) {
    runUntil(
        [&] {
          drive();
          if (raceState() == "Revive") {
            tapWhenThere("rescue.rescue", 2);
            return false;
          }
          if (raceState() != "Race") return true;
          return onFrame();
        },
        seconds);
    gas(false);
    brake(false);
  }
  RaceStateMachine* race() {
    GameStateMachine* g = game();
    return g ? g->race().raceStateMachine() : nullptr;
  }
  std::string raceState() {
    RaceStateMachine* r = race();
    const auto* s = r ? dynamic_cast<const RaceStateBase*>(r->currentState()) : nullptr;
    return s ? s->stateName() : "none";
  }
  void key(int code, bool down) {
    platform::KeyboardEvent k;
    k.keyCode = code;
    loop->stage().injectKey(down, k);
    frame();
  }
  void gas(bool on) {
    if (on != _gas) key(39, on);
    _gas = on;
  }
  void brake(bool on) {
    if (on != _brake) key(37, on);
    _brake = on;
  }
  // The engine's power as a fraction of its maximum, and the head-start window.
  double powerFraction() {
    auto* acc = race()->sharedIngameData().controllerCollection->accellerationController();
    return acc->maxPower() != 0 ? std::abs(acc->power() / acc->maxPower()) : 0;
  }
  std::pair<double, double> headStartWindow() {
    auto* acc = race()->sharedIngameData().controllerCollection->accellerationController();
    const auto& engine = race()->sharedIngameData().carModel->carDefinition()->engine();
    return {std::abs(engine->minHeadstart() / acc->maxPower()),
            std::min(1.0, std::abs(engine->maxHeadstart() / acc->maxPower()))};
  }
  // Counts a bus event from now on.
  void listen(const std::string& name) {
    GlobalEventDispatcher::Instance().addEventListener(name, this,
                                                       [this, name](platform::Event&) { events.push_back(name); });
  }
  int count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

  std::vector<std::string> events;
  int rescueItems = 2;
  bool _gas = false, _brake = false;
};

}  // namespace racegametest
