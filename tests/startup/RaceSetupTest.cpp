// A race whose set-up fails, in the running game against the local server.
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AppMachineFixture.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "model/PlayerModel.h"
#include "context/PhysicsContext.h"
#include "platform/log/Log.h"
#include "statemachines/race/RaceStateBase.h"
#include "model/RacingStateData.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "statemachines/game/GameRaceState.h"
#include "statemachines/race/RaceStateMachine.h"
#include "statemachines/race/SharedIngameData.h"
#include "ui/stateui/StateHud.h"

namespace {
std::shared_ptr<RacingStateData> raceWith(std::shared_ptr<CarDefinition> car) {
  auto ticket = std::make_shared<TicketModel>();
  auto& tracks = GameContext::Instance()->trackModels();
  if (!tracks.empty()) ticket->setTrack(tracks.begin()->second);
  ticket->setCarDef(std::move(car));
  auto racing = std::make_shared<RacingStateData>();
  racing->ticket = ticket;
  return racing;
}
}  // namespace

// A car the factory refuses ends the race set-up: the game is back on its
// main menu with no physics world left and the menu's own back button; the
// next race with a sound car builds it and waits for the player.
TEST_F(AppMachine, RefusedCarEndsTheRaceSetUpCleanlyAndTheNextRaceWorks) {
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();
  GameStateMachine* game = machine->gameRunning().gameStateMachine();
  ASSERT_NE(game, nullptr);
  ASSERT_FALSE(GameContext::Instance()->carDefinitions().empty());
  const bool mainMenuBackButton = StateHud::backButtonVisible();
  bool worldTwice = false;
  platform::setLogSink([&](platform::LogLevel, std::string_view line) {
    if (line.find("already initialised") != std::string_view::npos) worldTwice = true;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });

  auto broken = std::make_shared<CarDefinition>();
  const nlohmann::json brokenJson = {{"_id", "broken"}};
  broken->initFromObject(&brokenJson);
  for (int round = 0; round < 2; ++round) {
    request("gsm_tutorial");
    request("gsm_race", raceWith(broken));
    ASSERT_TRUE(runUntil([&] { return game->currentState() == &game->main(); }, 5)) << round;
    EXPECT_FALSE(PhysicsContext::Instance()->isRunning()) << round;
    EXPECT_EQ(game->race().raceStateMachine(), nullptr) << round;
    EXPECT_EQ(StateHud::backButtonVisible(), mainMenuBackButton) << round;
  }

  request("gsm_tutorial");
  request("gsm_race", raceWith(GameContext::Instance()->carDefinitions().begin()->second));
  EXPECT_EQ(game->currentState(), &game->race());
  RaceStateMachine* race = game->race().raceStateMachine();
  ASSERT_NE(race, nullptr);
  auto waiting = [&] {
    auto* state = dynamic_cast<RaceStateBase*>(race->currentState());
    const std::string name = state ? state->stateName() : "";
    return name == "WaitForPlayer" || name == "RPMGame";
  };
  ASSERT_TRUE(runUntil(waiting, 10)) << (dynamic_cast<RaceStateBase*>(race->currentState())
                                             ? dynamic_cast<RaceStateBase*>(race->currentState())->stateName()
                                             : "none");
  EXPECT_TRUE(PhysicsContext::Instance()->isRunning());
  EXPECT_NE(race->sharedIngameData().carModel, nullptr);
  EXPECT_FALSE(worldTwice);
  // The shipped tutorial's sequences need steps that come with the tutorial
  // screens: the main menu and the race start record none of them and leave
  // the game running.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(ApplicationContext::Instance()->pause());
  EXPECT_TRUE(ApplicationContext::Instance()->playerModel()->finishedTutorialIds().empty());
  platform::setLogSink(nullptr);
}
