// The seams of the assembled game, in the running game against the local
// server: the hooks are filled the way the executable fills them, and what
// they connect works.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "AppMachineFixture.h"
#include "GameSeams.h"
#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/renderer/DownScaleBloomRenderer.h"
#include "helper/PurchaseHelper.h"
#include "model/GameRules.h"
#include "model/PlayerModel.h"
#include "model/RacingStateData.h"
#include "model/SettingsModel.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "statemachines/game/GameRaceState.h"
#include "statemachines/race/RaceStateBase.h"
#include "statemachines/race/RaceStateMachine.h"
#include "tutorial/steps/WaitForEventTutorialStep.h"
#include "ui/stateui/StateHud.h"

namespace {
bool bloom() {
  LayerContext* layers = LayerContext::Instance();
  return layers && dynamic_cast<DownScaleBloomRenderer*>(layers->gameRenderer().get()) != nullptr;
}
}  // namespace

// Every seam the issue of never-installed hooks named is filled in the
// running game; those left empty are the ones whose screens come later, and
// the start-up log names them. The settings' default index draws the game
// layer with bloom; the race hands its index to the layers on leaving its
// start; a tutorial wait switches the UI's touches off and on again.
TEST_F(AppMachine, SeamsAreFilledAndWorkInTheRunningGame) {
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();
  std::set<std::string> empty;
  for (const auto& s : GameSeams::seams()) {
    if (s.filled) continue;
    empty.insert(s.name);
    EXPECT_FALSE(s.comesWith.empty()) << s.name << " is empty and nothing says who fills it";
  }
  EXPECT_EQ(empty, (std::set<std::string>{}));
  EXPECT_EQ(GameSeams::logEmptySeams(), static_cast<int>(empty.size()));

  // Performance index 0, the default: the bloom renderer draws the game layer.
  const auto& settings = ApplicationContext::Instance()->settings();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->performanceIndex(), 0);
  EXPECT_TRUE(bloom());

  // A race leaving its start hands the index over: 1 gives the plain renderer.
  settings->setPerformanceIndex(1);
  GameStateMachine* game = machine->gameRunning().gameStateMachine();
  auto ticket = std::make_shared<TicketModel>();
  auto& tracks = GameContext::Instance()->trackModels();
  ASSERT_FALSE(tracks.empty());
  ticket->setTrack(tracks.begin()->second);
  ASSERT_FALSE(GameContext::Instance()->carDefinitions().empty());
  ticket->setCarDef(GameContext::Instance()->carDefinitions().begin()->second);
  auto racing = std::make_shared<RacingStateData>();
  racing->ticket = ticket;
  request("gsm_tutorial");
  request("gsm_race", racing);
  RaceStateMachine* race = game->race().raceStateMachine();
  ASSERT_NE(race, nullptr);
  ASSERT_TRUE(runUntil(
      [&] {
        auto* state = dynamic_cast<RaceStateBase*>(race->currentState());
        return state && std::string(state->stateName()) == "RPMGame";
      },
      10));
  EXPECT_TRUE(bloom()) << "nothing changed before the start ends";
  request("gsm_main");
  EXPECT_FALSE(bloom());
  ASSERT_NE(LayerContext::Instance()->gameRenderer(), nullptr);
  settings->setPerformanceIndex(0);
  settings->applySettings();
  EXPECT_TRUE(bloom());

  // A tutorial wait without touches: UI off while it waits, on at its event.
  ASSERT_TRUE(StateHud::interactable());
  WaitForEventTutorialStep wait(nlohmann::json{{"type", "waitforevent"}, {"event", "seams.go"}});
  bool finished = false;
  wait.setOnFinish([&](TutorialStep*) { finished = true; });
  wait.execute(true);
  EXPECT_FALSE(StateHud::interactable());
  GlobalEventDispatcher::Instance().dispatchEventWith("seams.go");
  EXPECT_TRUE(finished);
  EXPECT_TRUE(StateHud::interactable());

  // The HUD's experience particles answer a purchase's call.
  ASSERT_TRUE(PurchaseHelper::showXPGained);
  PurchaseHelper::showXPGained();
}

// A rewarded video watched in the running game is reported to the server
// ("/watch") before it plays, so the reward it earns is paid, and paid once.
TEST_F(AppMachine, WatchedVideoPaysItsRewardOnce) {
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();
  ASSERT_NE(AdContext::Instance(), nullptr);
  const double premiumBefore = ApplicationContext::Instance()->playerModel()->resources().premium;
  bool rewarded = false;
  GlobalEventDispatcher::Instance().addEventListener(AdContext::ON_REWARDED, this,
                                                     [&](platform::Event&) { rewarded = true; });
  AdContext::Instance()->adManager().playVideo(AdContext::AD_CONTEXT_PREMIUM);
  ASSERT_TRUE(runUntil([&] { return rewarded; }, 10));
  GlobalEventDispatcher::Instance().removeEventListener(AdContext::ON_REWARDED, this);

  std::optional<nlohmann::json> first, second;
  ServerAPI::Instance()->getAdReward([&](const nlohmann::json& r) { first = r; });
  ASSERT_TRUE(runUntil([&] { return first.has_value(); }, 10));
  ServerAPI::Instance()->getAdReward([&](const nlohmann::json& r) { second = r; });
  ASSERT_TRUE(runUntil([&] { return second.has_value(); }, 10));
  const double reward = GameContext::Instance()->gameRules()->adwatchoutcome().premium;
  ASSERT_GT(reward, 0);
  EXPECT_EQ((*first)["resources"].value("premium", 0.0), reward) << first->dump();

  bool reloaded = false;
  ApplicationContext::Instance()->updateMyPlayerModel([&] { reloaded = true; });
  ASSERT_TRUE(runUntil([&] { return reloaded; }, 10));
  // A second claim for the same view pays nothing more.
  EXPECT_EQ(ApplicationContext::Instance()->playerModel()->resources().premium, premiumBefore + reward);
}
