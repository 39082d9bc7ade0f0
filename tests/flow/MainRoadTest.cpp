// The main road through the game's menus in the running game: first start,
// main menu, race preview, skip, garage, a part upgrade, the race and back
// to the main menu; each screen checked on the drawn picture and every
// purchase checked on the server's records.
#include "ui/stateui/FullScreenUI.h"
#include "support/FlowFixture.h"
#include "model/Resources.h"
#include "model/TicketModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/EnginePartDefinition.h"
#include "context/GameContext.h"
#include "platform/display/KeyboardEvent.h"
#include "statemachines/game/RacePreviewState.h"
#include "ui/stateui/GarageUI.h"
#include "ui/stateui/RacePreviewUI.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "core/statemachine/StateMachineDispatcher.h"

using flowtest::FlowTest;
using flowtest::lit;

namespace {
bool green(const std::uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 30 && p[1] > p[2] + 30; }
bool blueish(const std::uint8_t* p) { return p[2] > 120 && p[2] > p[0] + 30; }
double money(const nlohmann::json& player, const char* key) { return player["resources"].value(key, 0.0); }
}  // namespace

TEST_F(FlowTest, FirstStartMenuPreviewSkipGarageUpgradeRaceAndBack) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  // The fade out of black: its cover goes once the fade has run, however
  // slowly the frames come.
  ASSERT_TRUE(runUntil([] { return FullScreenUI::instance() == nullptr; }, 30)) << "the fade cover stayed";
  runFor(0.2);
  ASSERT_TRUE(player() && player()->id());
  const std::string me = *player()->id();
  if (drawn()) {
    auto s = shot("01-main");
    ASSERT_GT(s.w, 0);
    EXPECT_GT(s.share(0.85, 0.88, 0.99, 0.99, green), 0.3) << "no race button at the bottom right";
    EXPECT_GT(s.share(0.0, 0.35, 0.06, 0.99, lit), 0.4) << "no side column at the left";
    EXPECT_GT(s.share(0.2, 0.3, 0.8, 0.8, lit), 0.5) << "no replay of the own track behind the menu";
  }

  ASSERT_TRUE(tapWhenThere("startrace"));
  ASSERT_TRUE(waitState("RacePreviewState")) << gameState();
  runFor(0.5);
  RacePreviewUI* preview = RacePreviewUI::instance();
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->skipButton(), nullptr) << "another player's track has a skip button";
  if (drawn()) {
    auto s = shot("02-preview");
    EXPECT_GT(s.share(0.3, 0.16, 0.7, 0.3, lit), 0.2) << "no headline at the top";
    EXPECT_GT(s.share(0.78, 0.88, 0.99, 0.99, lit), 0.3) << "no select-car button";
  }

  // Skip: the server charges a tenth of the outcome once and deals a new ticket.
  auto* previewState = dynamic_cast<RacePreviewState*>(game()->currentState());
  ASSERT_NE(previewState, nullptr);
  const auto firstTicket = previewState->ticket();
  const Resources skipCost = firstTicket->outcome().value_or(Resources()).multiply(0.1);
  const double beforeSkip = money(serverPlayer(me), "currencyA");
  ASSERT_TRUE(tap("skiptrack"));
  ASSERT_TRUE(runUntil([&] {
    auto* st = dynamic_cast<RacePreviewState*>(game()->currentState());
    return st && st->ticket() && st->ticket() != firstTicket;
  })) << gameState();
  runFor(1.0);
  EXPECT_NEAR(money(serverPlayer(me), "currencyA"), beforeSkip - skipCost.currencyA, 1.0);

  ASSERT_TRUE(tapWhenThere("selectcar"));
  ASSERT_TRUE(waitState("GarageState")) << gameState();
  runFor(0.8);
  GarageUI* garage = GarageUI::instance();
  ASSERT_NE(garage, nullptr);
  ASSERT_TRUE(garage->lastCar() && garage->lastCar()->dbId());
  const std::string carId = *garage->lastCar()->dbId();
  EXPECT_EQ(garage->startButton()->id(), "finalystartrace");
  if (drawn()) {
    auto s = shot("03-garage");
    EXPECT_GT(s.share(0.78, 0.15, 0.99, 0.8, blueish), 0.3) << "no car list at the right";
    EXPECT_GT(s.share(0.05, 0.2, 0.7, 0.45, lit), 0.1) << "no sky and car at the left";
  }

  // One engine upgrade: the level rises by one on the server, paid once.
  const nlohmann::json carBefore = serverCar(carId);
  const int levelBefore = carBefore["engine"].value("level", 0);
  const double price = carBefore["engine"]["upgradecost"].value("currencyA", 0.0);
  const double beforeUpgrade = money(serverPlayer(me), "currencyA");
  ASSERT_TRUE(tapWhenThere("engine"));
  ASSERT_TRUE(runUntil([&] {
    return KButton::getButtonById("engine") && KButton::getButtonById("engine")->isEnabled();
  })) << "the rows stay locked";
  runFor(1.0);
  EXPECT_EQ(serverCar(carId)["engine"].value("level", 0), levelBefore + 1);
  EXPECT_NEAR(money(serverPlayer(me), "currencyA"), beforeUpgrade - price, 0.5);
  EXPECT_EQ(garage->lastCar()->engine()->level(), levelBefore + 1);
  if (drawn()) shot("04-garage-upgraded");

  // A second car from the shop's car tab, opened by the car list: bought once.
  const auto carsBefore = serverPlayer(me)["cardbids"].size();
  const double beforeCar = money(serverPlayer(me), "currencyA");
  const double carPrice = GameContext::Instance()->availableCarDefinitions().at("humbleracer")->cost().currencyA;
  ASSERT_TRUE(tapWhenThere("goshopbuycars"));
  runFor(1.0);
  if (drawn()) {
    auto s = shot("05-shop-cars");
    EXPECT_GT(s.share(0.1, 0.25, 0.9, 0.85, lit), 0.3) << "no shop over the garage";
  }
  ASSERT_TRUE(tapWhenThere("buycar.humbleracer"));
  ASSERT_TRUE(runUntil([&] { return garage->carList()->rows().size() == 2; }, 20))
      << "the garage did not take the new car";
  runFor(1.5);
  // The celebration closes on a tap, the shop with the top bar's close.
  loop->stage().injectTouch(1, platform::TouchPhase::Began, 480, 320);
  frame();
  loop->stage().injectTouch(1, platform::TouchPhase::Ended, 480, 320);
  const auto noOverlay = [] {
    const auto& overlay = LayerContext::Instance()->getCurrentOverlay();
    return overlay == nullptr || overlay->parent() == nullptr;  // a closed overlay has left its layer
  };
  if (!runUntil(noOverlay, 2)) {
    ASSERT_TRUE(tapWhenThere("backbutton"));
    ASSERT_TRUE(runUntil(noOverlay, 3)) << "an overlay stays over the garage";
  }
  runFor(0.3);
  ASSERT_EQ(gameState(), "GarageState");
  EXPECT_EQ(serverPlayer(me)["cardbids"].size(), carsBefore + 1);
  EXPECT_NEAR(money(serverPlayer(me), "currencyA"), beforeCar - carPrice, 0.5);
  EXPECT_EQ(garage->lastCar()->carId().value_or(""), "humbleracer") << "the garage shows the bought car";
  if (drawn()) shot("06-garage-new-car");

  ASSERT_TRUE(tap("finalystartrace"));
  ASSERT_TRUE(waitState("RaceState", 30)) << gameState();
  platform::KeyboardEvent gas;
  gas.keyCode = 39;
  loop->stage().injectKey(true, gas);
  runFor(1.0);
  if (drawn()) shot("07-race");
  // The race to its finish and results is played by the race's own tests;
  // here it is left the way its give-up and its end leave it.
  StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_main");
  ASSERT_TRUE(waitState("MainState", 20)) << gameState();
  loop->stage().injectKey(false, gas);
  runFor(1.0);
  if (drawn()) {
    auto s = shot("08-main-again");
    EXPECT_GT(s.share(0.85, 0.88, 0.99, 0.99, green), 0.3) << "no race button after the race";
  }
}
