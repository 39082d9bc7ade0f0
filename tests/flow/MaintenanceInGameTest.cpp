// Car maintenance in the running game against the development server: the
// car's last race sends it to the mechanic, the garage shows its countdown,
// the list row's clock and the hurry button, the hurry popup's payment is
// charged once on the server and frees the car; a maintenance that runs out
// while the garage shows it brings the car back with its races.
#include <cmath>

#include "context/GameContext.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "platform/display/KeyboardEvent.h"
#include "helper/Helper.h"
#include "model/car/CarDefinition.h"
#include "support/FlowFixture.h"
#include "ui/popup/HurryMaintenancePopup.h"
#include "ui/stateui/CarInMaintenanceView.h"
#include "ui/stateui/CarMaintenanceView.h"
#include "ui/stateui/FullScreenUI.h"
#include "ui/stateui/GarageUI.h"

using flowtest::FlowTest;
using flowtest::lit;

namespace {
double premium(const nlohmann::json& player) { return player["resources"].value("premium", 0.0); }

class Maintenance : public FlowTest {
 protected:
  // The races the car has left, each as the race's finish reports it; the
  // finish's car goes into the car table as a race's finish puts it there.
  void raceUntilMaintenance(const std::string& dbId) {
    const int races = serverCar(dbId)["racesuntilmaintenance"];
    for (int i = 0; i < races; ++i) {
      const nlohmann::json reply = raceOnTheServer(dbId, 50.0);
      ASSERT_TRUE(reply.is_object()) << "race " << i;
      auto car = std::make_shared<CarDefinition>();
      car->initFromObject(&reply["car"]);
      GameContext::Instance()->carDefinitions()[dbId] = car;
    }
    runFor(1.0);  // the menus take the new player model
  }
  void key(int code, bool down) {
    platform::KeyboardEvent e;
    e.keyCode = code;
    loop->stage().injectKey(down, e);
    frame();
  }
  // A finger down and up on the middle of a button.
  void press(const KButton& b) {
    const auto c = b.localToGlobal({b.width() / 2, b.height() / 2});
    loop->stage().injectTouch(1, platform::TouchPhase::Began, c.x, c.y);
    frame();
    loop->stage().injectTouch(1, platform::TouchPhase::Ended, c.x, c.y);
    frame();
  }
  bool showsCountdown(GarageUI& g) {
    return g.details() && dynamic_cast<CarInMaintenanceView*>(g.details()->maintenancePanel().get()) != nullptr;
  }
  bool showsWrenches(GarageUI& g) {
    return g.details() && dynamic_cast<CarMaintenanceView*>(g.details()->maintenancePanel().get()) != nullptr;
  }
};
}  // namespace

TEST_F(Maintenance, TheLastRaceSendsTheCarToTheMechanicAndTheGarageOffersAHurryChargedOnce) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  ASSERT_TRUE(runUntil([] { return FullScreenUI::instance() == nullptr; }, 30));
  const std::string me = *player()->id();
  const std::string dbId = player()->carDBIds().front();
  const int most = serverCar(dbId)["maxracesuntilmaintenance"];
  ASSERT_GT(most, 0);

  raceUntilMaintenance(dbId);
  if (HasFatalFailure()) return;
  const nlohmann::json stored = serverCar(dbId);
  EXPECT_EQ(stored["racesuntilmaintenance"], 0) << "the server kept races for a car at the mechanic";
  const double end = stored["inmaintenanceuntil"];
  EXPECT_GT(end, server->now());

  // The garage of the next race: the countdown instead of the car, the clock
  // on the list row and the hurry button instead of the race button.
  ASSERT_TRUE(tapWhenThere("startrace"));
  ASSERT_TRUE(waitState("RacePreviewState")) << gameState();
  ASSERT_TRUE(tapWhenThere("selectcar"));
  ASSERT_TRUE(waitState("GarageState")) << gameState();
  runFor(1.0);
  GarageUI* garage = GarageUI::instance();
  ASSERT_NE(garage, nullptr);
  ASSERT_EQ(garage->lastCar()->dbId().value_or(""), dbId);
  EXPECT_TRUE(showsCountdown(*garage));
  EXPECT_EQ(garage->startButton()->id(), GarageUI::HURRY_ID);
  ASSERT_FALSE(garage->carList()->rows().empty());
  const auto& row = garage->carList()->rows().front();
  ASSERT_NE(row->timeLabel(), nullptr) << "no clock on the car's row";
  const double left = end + BigCarSelectButton::MAINTENANCE_GRACE_SECONDS - Helper::getTimeInSeconds();
  EXPECT_EQ(row->timeLabel()->text()->text(), Helper::millisecondsToTimeDisplayMinutesAndSeconds(
                                                  static_cast<double>(static_cast<long long>(left * 1000))));
  if (drawn()) {
    auto s = shot("maintenance-01-garage");
    // The countdown panel over the sky, the dimmed car with its clock at the right.
    EXPECT_GT(s.share(0.2, 0.2, 0.6, 0.45, lit), 0.3) << "no countdown panel";
    EXPECT_GT(s.share(0.78, 0.88, 0.99, 0.99, lit), 0.3) << "no hurry button";
  }

  // The hurry popup closed with the back key: nothing paid, the car still at the mechanic.
  const double before = premium(serverPlayer(me));
  auto hurryPopupShown = [] {
    auto p = LayerContext::Instance()->currentPopup();
    return p && dynamic_cast<HurryMaintenancePopup*>(p.get());
  };
  ASSERT_TRUE(tap(GarageUI::HURRY_ID));
  ASSERT_TRUE(runUntil(hurryPopupShown, 5));
  runFor(0.8);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, true);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, false);
  ASSERT_TRUE(runUntil([] { return !LayerContext::Instance()->isShowingPopup(); }, 5));
  runFor(1.0);
  EXPECT_EQ(premium(serverPlayer(me)), before);
  EXPECT_EQ(serverCar(dbId)["racesuntilmaintenance"], 0);
  EXPECT_EQ(gameState(), "GarageState") << "the back key went past the popup";
  EXPECT_EQ(garage->startButton()->id(), GarageUI::HURRY_ID);
  // A tap on the car's own row shows it again, still at the mechanic.
  press(*garage->carList()->rows().front()->pressArea());
  runFor(0.5);
  EXPECT_TRUE(showsCountdown(*garage));
  EXPECT_EQ(garage->startButton()->id(), GarageUI::HURRY_ID);

  // Paid with energy: the server charges the started minutes once.
  ASSERT_TRUE(tap(GarageUI::HURRY_ID));
  ASSERT_TRUE(runUntil(hurryPopupShown, 5));
  auto* popup = dynamic_cast<HurryMaintenancePopup*>(LayerContext::Instance()->currentPopup().get());
  runFor(0.8);
  const double price = popup->price().premium;
  EXPECT_GT(price, 0);
  if (drawn()) {
    auto s = shot("maintenance-02-hurry-popup");
    EXPECT_GT(s.share(0.15, 0.2, 0.85, 0.8, lit), 0.4) << "no popup";
  }
  const double serverLeft = end - server->now();
  press(*popup->payButton());
  ASSERT_TRUE(runUntil([&] { return showsWrenches(*garage); }, 10)) << "the garage still shows the mechanic at work";
  runFor(0.5);
  const double charged = before - premium(serverPlayer(me));
  EXPECT_EQ(charged, std::ceil(serverLeft / 60)) << "charged for the started minutes, once";
  EXPECT_LE(std::abs(charged - price), 1) << "the popup's price is what the server charged";
  const nlohmann::json freed = serverCar(dbId);
  EXPECT_EQ(freed["racesuntilmaintenance"], most);
  EXPECT_EQ(freed["inmaintenanceuntil"], 0);
  EXPECT_EQ(garage->startButton()->id(), GarageUI::START_ID);
  EXPECT_EQ(garage->lastCar()->raceLeftUntilMaintenance(), most);
  EXPECT_EQ(garage->carList()->rows().front()->carDefinition()->raceLeftUntilMaintenance(), most)
      << "the row took the hurried car";
  if (drawn()) shot("maintenance-03-garage-free");
}

TEST_F(Maintenance, AMaintenanceThatRunsOutInTheGarageBringsTheCarBackWithItsRaces) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  ASSERT_TRUE(runUntil([] { return FullScreenUI::instance() == nullptr; }, 30));
  const std::string dbId = player()->carDBIds().front();
  const int most = serverCar(dbId)["maxracesuntilmaintenance"];
  raceUntilMaintenance(dbId);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(tapWhenThere("raceless_garage"));
  ASSERT_TRUE(waitState("GarageWithoutRaceState")) << gameState();
  runFor(1.0);
  GarageUI* garage = GarageUI::instance();
  ASSERT_NE(garage, nullptr);
  ASSERT_TRUE(showsCountdown(*garage));
  EXPECT_EQ(garage->startButton(), nullptr) << "the garage of the side panel starts no race";

  // The mechanic's time passes on both clocks but its last seconds (the
  // game takes the server's clock, as at its log-in); the server's mechanic
  // finishes, the garage's countdown runs to its end (plus its grace) and
  // the car is loaded again: back with its races and its wrenches.
  const double end = serverCar(dbId)["inmaintenanceuntil"];
  server->advanceClock(end - server->now() - 3);
  Helper::setServerTime(server->now());
  const double wait = end + CarInMaintenanceView::GRACE_SECONDS - Helper::getTimeInSeconds();
  ASSERT_LT(wait, 10);
  runFor(2.0);
  EXPECT_TRUE(showsCountdown(*garage)) << "the car came back before its time";
  ASSERT_TRUE(runUntil([&] { return showsWrenches(*garage); }, wait + 10)) << "the car stayed at the mechanic";
  EXPECT_GE(server->now(), end) << "loaded again only once the server's mechanic was done";
  EXPECT_EQ(garage->lastCar()->raceLeftUntilMaintenance(), most);
  EXPECT_EQ(GameContext::Instance()->carDefinitions()[dbId]->raceLeftUntilMaintenance(), most);
  EXPECT_EQ(garage->carList()->rows().front()->timeLabel(), nullptr) << "the row's clock ran out with it";
}
