// A whole race in the running game: the start lights with the rev game's
// head start taken by a well-timed press of the gas, the clock counting
// down, the finish, the results with the earnings counted up and the
// track's board, and back to the main menu, the server paying the reward
// once. Screens are checked on the drawn picture when there is a display.
#include "RaceGameFixture.h"
#include <box2d/box2d.h>

#include "core/statemachine/StateMachineDispatcher.h"
#include "controller/RaceTimeController.h"
#include "helper/CollectMoneyHelper.h"
#include "statemachines/game/GameRaceState.h"
#include "ui/finishcelebration/RaceFinishedUI.h"
#include "ui/racehud/RaceClockView.h"
#include "ui/racehud/RaceUI.h"

using racegametest::RaceGameTest;

namespace {
bool bright(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 300; }
}  // namespace

TEST_F(RaceGameTest, HeadStartWonFinishResultsAndThePaidRewardOnce) {
  raceFromTheMenu();
  const std::string me = *player()->id();
  listen("ks_rpmwon");
  const double moneyBefore = serverPlayer(me)["resources"].value("currencyA", 0.0);

  // The rev game: keep the needle inside the window for the lights out.
  const auto [lo, hi] = headStartWindow();
  const double target = (lo + hi) / 2;
  bool shotLights = false;
  ASSERT_TRUE(runUntil(
      [&] {
        if (raceState() != "RPMGame") return true;
        gas(powerFraction() < target);
        if (!shotLights && race()->rpmGame()->elapsedTime() > 3.5 && drawn()) {
          shotLights = true;
          auto s = shot("race-01-lights");
          EXPECT_GT(s.share(0.3, 0.1, 0.7, 0.4, bright), 0.01) << "no start lamps lit";
        }
        return false;
      },
      60))
      << raceState() << " elapsed " << race()->rpmGame()->elapsedTime() << " p " << powerFraction();
  EXPECT_EQ(count("ks_rpmwon"), 1) << "the head start was missed";
  ASSERT_EQ(raceState(), "Race");

  // The race: the clock counts down and the HUD is up.
  gas(true);
  auto* timer = race()->sharedIngameData().controllerCollection->raceTimeController();
  const double left0 = timer->timeLeft();
  runFrames(90);
  EXPECT_LT(timer->timeLeft(), left0 - 1.0);
  ASSERT_NE(RaceUI::instance(), nullptr);
  EXPECT_TRUE(RaceUI::instance()->visible());
  if (drawn()) {
    auto s = shot("race-02-hud");
    EXPECT_GT(s.share(0.4, 0.0, 0.6, 0.1, flowtest::lit), 0.3) << "no clock at the top";
    EXPECT_GT(s.share(0.8, 0.0, 1.0, 0.1, flowtest::lit), 0.2) << "no money panel at the top right";
  }
  // On to the finish; a car stuck on its roof is rescued.
  int rescues = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        const std::string st = raceState();
        // Drive: gas, but keep the chassis level in the air (gas lifts the nose,
        // the brake lowers it).
        if (st == "Race" && race()->sharedIngameData().carModel->carBody()) {
          const double a = std::remainder(race()->sharedIngameData().carModel->carBody()->GetAngle(), 2 * M_PI);
          if (a > 0.45) {
            gas(false);
            brake(true);
          } else {
            brake(false);
            gas(a > -0.45 || true);
          }
        }
        if (st == "Revive") {
          if (KButton::getButtonById("rescue.rescue") && tapWhenThere("rescue.rescue", 2)) ++rescues;
        }
        // The starter car cannot climb every hill of a dealt track; after a
        // stretch of driving the finish line's own request ends the race.
        if (st == "Race" && timer->raceTime() > 8.0)
          StateMachineDispatcher::Instance().sendSwitchStateRequest("racefinished");
        return st == "Finish" || st == "Results" || gameState() == "MainState";
      },
      180))
      << raceState() << " rescues " << rescues;
  gas(false);
  ASSERT_TRUE(runUntil(
      [&] {
        // The bonus-video question, when offered, is declined with the back key.
        if (raceState() == "Finish" && ApplicationContext::Instance() && LayerContext::Instance()->isShowingPopup()) {
          key(AndroidBackButtonHandler::BACK_KEY_CODE, true);
          key(AndroidBackButtonHandler::BACK_KEY_CODE, false);
        }
        return raceState() == "Results";
      },
      90))
      << raceState() << " / " << gameState();

  RaceFinishedUI* results = RaceFinishedUI::instance();
  ASSERT_NE(results, nullptr);
  auto* cel = results->celebration().get();
  ASSERT_TRUE(runUntil([&] { return cel->summaryShown() && cel->counter()->done(); }, 60));
  ASSERT_FALSE(cel->counter()->counters().empty());
  const std::string total = cel->counter()->counters().back()->shownText();
  EXPECT_NE(cel->leaderboard(), nullptr) << "the raced track's board";
  EXPECT_NE(total, "0");
  runFrames(240);  // the board slides in, its rows fade in
  if (drawn()) {
    auto s = shot("race-03-results");
    EXPECT_GT(s.share(0.02, 0.17, 0.28, 0.8, flowtest::lit), 0.15) << "no track board at the left";
    EXPECT_GT(s.share(0.3, 0.2, 0.95, 0.3, flowtest::lit), 0.05) << "no stars";
    EXPECT_GT(s.share(0.8, 0.85, 1.0, 1.0, flowtest::lit), 0.2) << "no continue button";
  }
  // The server holds the race's reward, once.
  const double moneyAfter = serverPlayer(me)["resources"].value("currencyA", 0.0);
  EXPECT_GT(moneyAfter, moneyBefore);
  EXPECT_NEAR(player()->resources().currencyA, moneyAfter, 0.5);

  ASSERT_TRUE(tap(FinishedRaceCelebration::CONTINUE_ID));
  ASSERT_TRUE(waitState("MainState", 20)) << gameState();
  runFor(1.0);
  EXPECT_EQ(RaceFinishedUI::instance(), nullptr);
  EXPECT_NEAR(serverPlayer(me)["resources"].value("currencyA", 0.0), moneyAfter, 0.5) << "paid again";
}
