// The race's popups in the running game: the pause (closed to race on, or
// given up without the race running on), a missed head start, a revive
// through the rescue popup and the shop-for-rescue popup, the time-out;
// the back key on each popup ends where its buttons would.
#include "RaceGameFixture.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "ui/UIHooks.h"
#include "ui/popup/race/RescuePopup.h"
#include "ui/racehud/GameRaceHud.h"

using racegametest::RaceGameTest;

namespace {
void ask(const std::string& transition) { StateMachineDispatcher::Instance().sendSwitchStateRequest(transition); }
int stackOf(const nlohmann::json& player, const std::string& id) {
  int n = 0;
  for (const auto& i : player.value("inventory", nlohmann::json::array()))
    if (i.value("tid", i.value("id", std::string())) == id) n += i.value("stack", 0);
  return n;
}
}  // namespace

TEST_F(RaceGameTest, MissedHeadStartPauseRaceOnThenGiveUpWithoutRacingOn) {
  raceFromTheMenu();
  listen("ks_rpmwon");
  // Full gas all through the lights: the needle is past the window.
  gas(true);
  ASSERT_TRUE(runUntil([&] { return raceState() == "Race"; }, 60)) << raceState();
  EXPECT_EQ(count("ks_rpmwon"), 0) << "a head start for an over-revved engine";
  // The car stands (a car on its roof would bring the rescue popup instead).
  gas(false);
  runFrames(30);

  // Pause, and the back key closes the popup: the race goes on.
  ASSERT_TRUE(tapWhenThere(GameRaceHud::PAUSE_BUTTON_ID, 20));
  ASSERT_TRUE(runUntil([&] { return raceState() == "Pause"; }, 20)) << raceState();
  runFrames(40);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, true);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, false);
  ASSERT_TRUE(runUntil([&] { return raceState() == "Race"; }, 20)) << raceState();

  // The back key pauses too; give up leaves for the main menu and the race
  // does not run on while the server reloads the car.
  runFrames(30);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, true);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, false);
  ASSERT_TRUE(runUntil([&] { return raceState() == "Pause"; }, 20)) << raceState();
  ASSERT_TRUE(tapWhenThere("pause.giveup", 20));
  bool racedOn = false;
  ASSERT_TRUE(runUntil(
      [&] {
        racedOn = racedOn || raceState() == "Race";
        return gameState() == "MainState";
      },
      60))
      << gameState();
  EXPECT_FALSE(racedOn);
}

TEST_F(RaceGameTest, RescuedThroughThePopupThenTheShopPopupsBackKeyGivesUp) {
  rescueItems = 1;
  raceFromTheMenu();
  const std::string me = *player()->id();
  ASSERT_EQ(stackOf(serverPlayer(me), "retry"), 1);
  ASSERT_TRUE(runUntil([&] { return raceState() == "Race"; }, 60)) << raceState();
  runFrames(30);

  // Stuck: the rescue popup; its rescue takes the item on the server. With
  // one rescue left it asks for the last one, not for "one of your 1".
  ask("raceneedrevive");
  ASSERT_EQ(raceState(), "Revive");
  auto* rescue = dynamic_cast<RescuePopup*>(LayerContext::Instance()->currentPopup().get());
  ASSERT_NE(rescue, nullptr);
  EXPECT_EQ(rescue->description()->text(), UILoca::text("description.userescueitem.one"));
  if (drawn()) {
    runFrames(30);
    shot("race-rescue-last");
  }
  ASSERT_TRUE(tapWhenThere("rescue.rescue", 20));
  ASSERT_TRUE(runUntil([&] { return raceState() == "Race"; }, 20)) << raceState();
  EXPECT_TRUE(runUntil([&] { return stackOf(serverPlayer(me), "retry") == 0; }, 20)) << "the rescue item is not taken";

  // Stuck again, no item left: the shop-for-rescue popup; its shop opens
  // the items tab and its close offers the choice again; the back key gives up.
  ask("raceneedrevive");
  ASSERT_EQ(raceState(), "Revive");
  ASSERT_TRUE(tapWhenThere("purchaserescue.shop", 20));
  ASSERT_TRUE(runUntil([&] { return LayerContext::Instance()->getCurrentOverlay() != nullptr; }, 20));
  runFrames(60);
  LayerContext::Instance()->closeCurrentOverlay();
  ASSERT_TRUE(runUntil([&] { return KButton::getButtonById("purchaserescue.giveup") != nullptr; }, 20));
  runFrames(40);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, true);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, false);
  ASSERT_TRUE(waitState("MainState", 60)) << gameState() << " / " << raceState();
}

TEST_F(RaceGameTest, TimeOutPopupsBackKeyGivesUp) {
  raceFromTheMenu();
  ASSERT_TRUE(runUntil([&] { return raceState() == "Race"; }, 60)) << raceState();
  runFrames(30);
  ask("racetimeout");
  ASSERT_EQ(raceState(), "Timeout");
  ASSERT_TRUE(runUntil([&] { return KButton::getButtonById("timeout.giveup") != nullptr; }, 20));
  runFrames(40);
  if (drawn()) shot("race-04-timeout");
  key(AndroidBackButtonHandler::BACK_KEY_CODE, true);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, false);
  ASSERT_TRUE(waitState("MainState", 60)) << gameState() << " / " << raceState();
}
