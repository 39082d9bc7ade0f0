/*
 * Drives the game's state machine without a running game, by sending named events and checking
 * which state each one leads to. Requests go through the process-wide dispatcher, and the switch
 * has happened by the time the call returns, so a test reads the state name on the next line with
 * no frame loop. The fixture gives each test a fresh machine, while the back button's state and
 * the global event listeners are shared by the process and have to be cleared between tests.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GlobalEventDispatcher.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/TicketModel.h"
#include "statemachines/game/GameStateMachine.h"
#include "ui/stateui/StateHud.h"

namespace {
void request(const std::string& event, std::any data = {}) {
  StateMachineDispatcher::Instance().sendSwitchStateRequest(event, std::move(data));
}

std::shared_ptr<TicketModel> ticket() { return std::make_shared<TicketModel>(); }

// A ticket the server made (it has an id).
std::shared_ptr<TicketModel> serverTicket(const std::string& id = "t1") {
  // The nested braces make a JSON object with one key, so the default argument gives {"_id":
  // "t1"}.
  const nlohmann::json data = {{"_id", id}};
  return std::make_shared<TicketModel>(&data);
}

// Drives a new machine along a road of events and returns the state names.
class GameFlow : public ::testing::Test {
 protected:
  // The reset comes before the machine is made, because the first state already sets the back
  // button on entry and a later reset would wipe that out.
  void SetUp() override {
    StateHud::resetForTests();
    machine = StateMachine::make<GameStateMachine>();
  }
  void TearDown() override {
    machine->shutDown();
    // Listeners may capture a test's local variables by reference, so none may stay registered for
    // the next test.
    GlobalEventDispatcher::Instance().removeAllEventListeners();
  }
  std::string at() const { return machine->currentName(); }
  std::unique_ptr<GameStateMachine> machine;
};
}  // namespace

TEST_F(GameFlow, StartsOnTheMainMenuWithoutBackButtonAndHasTheWholeTable) {
  EXPECT_STREQ(machine->currentName(), "MainState");
  EXPECT_FALSE(StateHud::backButtonVisible());
  // The table's 42 and the tutorial race's way back when nothing is left to race.
  EXPECT_EQ(machine->transitionCount(), 43);
}

TEST_F(GameFlow, EventsWithoutTransitionFromTheCurrentStateAreIgnored) {
  // Each event carries a ticket, so a refusal comes from the state the machine is in and not from
  // missing data.
  for (const char* e : {"gsm_replay", "gsm_loadchallenges", "gsm_garage", "gsm_main", "gsm_retry", "etsm_view"}) {
    request(e, ticket());
    EXPECT_EQ(at(), "MainState") << e;
  }
  request("gsm_settings");
  for (const char* e : {"gsm_garage", "gsm_replay", "gsm_my_track"}) {
    request(e, ticket());
    EXPECT_EQ(at(), "SettingsState") << e;
  }
}

struct Road {
  // The two lists run in parallel and need equal lengths, since the loop indexes states by the
  // event's position.
  const char* name;
  std::vector<std::pair<const char*, bool>> events;  // event, carries a ticket
  std::vector<const char*> states;                   // state after each event
};

TEST_F(GameFlow, RoadsThroughTheTable) {
  const std::vector<Road> roads = {
      {"settings and back", {{"gsm_settings", false}, {"gsm_main", false}}, {"SettingsState", "MainState"}},
      {"own track re-entered",
       {{"gsm_my_track", false},
        {"gsm_my_track", false},
        {"gsm_preview_track", true},
        {"gsm_garage", true},
        {"gsm_upgrade", true},
        {"gsm_garage", true},
        {"gsm_playerinfo", false},
        {"gsm_main", false}},
       {"EditTrackState", "EditTrackState", "RacePreviewState", "GarageState", "UpgradeCarState", "GarageState",
        "PlayerInfoState", "MainState"}},
      {"garage without race",
       {{"gsm_rlgarage", false}, {"gsm_upgrade", false}, {"gsm_rlgarage", false}, {"gsm_testrace", false}},
       {"GarageWithoutRaceState", "UpgradeCarState", "GarageWithoutRaceState", "TestCarState"}},
      {"mechanic", {{"gsm_mechupgr", false}, {"gsm_main", false}}, {"UpgradeMechanicState", "MainState"}},
      {"tutorial race without data", {{"gsm_tutorial", false}}, {"TutorialRaceState"}},
      {"player pages",
       {{"gsm_playerinfo", false}, {"gsm_playerinfo", false}, {"gsm_garage", true}},
       {"PlayerInfoState", "PlayerInfoState", "GarageState"}},
  };
  for (const Road& road : roads) {
    // Roads end in different states, TestCarState for one, so each starts again from MainState.
    // The old machine is shut down first so that it no longer answers requests once the new one
    // exists.
    machine->shutDown();
    machine = StateMachine::make<GameStateMachine>();
    for (size_t i = 0; i < road.events.size(); ++i) {
      request(road.events[i].first, road.events[i].second ? std::any(ticket()) : std::any());
      EXPECT_EQ(at(), road.states[i]) << road.name << " step " << i;
    }
  }
}

TEST_F(GameFlow, BackButtonsFollowTheStates) {
  request("gsm_settings");
  ASSERT_TRUE(StateHud::backButtonHasHandler());
  EXPECT_TRUE(StateHud::pressBackButton());
  EXPECT_EQ(at(), "MainState");
  // Settings reset the button on exit; the main menu hides it.
  EXPECT_FALSE(StateHud::backButtonVisible());

  auto t = serverTicket();
  request("gsm_my_track");
  request("gsm_preview_track", t);
  request("gsm_garage", t);
  request("gsm_upgrade", t);
  EXPECT_TRUE(StateHud::pressBackButton());  // back to the garage with the same ticket
  EXPECT_EQ(at(), "GarageState");
  EXPECT_TRUE(StateHud::pressBackButton());  // the garage goes back to the ticket's preview
  EXPECT_EQ(at(), "RacePreviewState");
  // The preview was opened from EditTrackState, yet its back button leads to the main menu.
  EXPECT_TRUE(StateHud::pressBackButton());
  EXPECT_EQ(at(), "MainState");
}

TEST_F(GameFlow, EditTrackAnnouncesItselfToTheTutorial) {
  int heard = 0;
  GlobalEventDispatcher::Instance().addEventListener("tutorial.edittrackstate", this,
                                                     [&](platform::Event&) { ++heard; });
  request("gsm_my_track");
  // Asking for the state already current enters it again, so the announcement is heard twice.
  request("gsm_my_track");
  EXPECT_EQ(heard, 2);
}

TEST_F(GameFlow, ShutDownLeavesTheCurrentState) {
  request("gsm_settings");
  // TearDown calls shutDown again after this, so a second call has to stay harmless.
  machine->shutDown();
  EXPECT_FALSE(machine->running());
  request("gsm_main");
  EXPECT_EQ(machine->currentState(), nullptr);
}
