// The race HUD: the booster bar from the items taken into the race, the
// running item timers, the collected money, the clock and the gravity
// notice, and the pause button with the back key.
#include <cmath>

#include "RaceHudFixture.h"
#include "controller/ActiveGadgetsController.h"
#include "controller/RaceServices.h"
#include "controller/GlobalRaceBus.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/statemachine/SwitchStateRequestData.h"
#include "core/utils/Vec2.h"
#include "helper/CollectMoneyHelper.h"
#include "model/InventoryItem.h"
#include "ui/racehud/GameRaceHud.h"
#include "ui/racehud/GravityDirectionUI.h"
#include "ui/racehud/RaceClockView.h"
#include "ui/racehud/RaceUI.h"

using racehudtest::RaceHudTest;

namespace {
// Keeps the transition names of the state switches asked for while it lives, in order. The
// listener holds a pointer to this object, so the destructor must remove it, or a later request
// would write into a dead list.
struct Requests {
  Requests() {
    id = StateMachineDispatcher::Instance().addEventListener(
        StateMachineDispatcher::SWITCH_STATE_REQUEST, [this](platform::Event& e) {
          // The pointer form of any_cast yields null for another payload type, so such an event is
          // skipped instead of throwing.
          if (const auto* r = std::any_cast<SwitchStateRequestData>(&e.data)) list.push_back(r->transition());
        });
  }
  ~Requests() { StateMachineDispatcher::Instance().removeEventListener(id); }
  std::vector<std::string> list;
  platform::ListenerId id;
};
}  // namespace

TEST_F(RaceHudTest, NoBoosterBarWithoutKnownItems) {
  const std::map<std::string, int> none, unknown{{"nosuchitem", 2}};
  // Three ways to have nothing to show: no map, an empty map and an id the catalogue lacks. The
  // cast gives the list one pointer type to deduce.
  for (const auto* items : {static_cast<const std::map<std::string, int>*>(nullptr), &none, &unknown}) {
    RaceUI::create(items);
    ASSERT_NE(RaceUI::instance(), nullptr);
    EXPECT_EQ(RaceUI::instance()->boosterBar(), nullptr);
    RaceUI::close();
    EXPECT_EQ(RaceUI::instance(), nullptr);
  }
}

TEST_F(RaceHudTest, ABoosterTappedDownToZeroIsDisabledAndFiresBothEventsEachTime) {
  const std::map<std::string, int> items{{"rescue", 2}, {"nitro", 1}};
  RaceUI::create(&items);
  auto bar = RaceUI::instance()->boosterBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->views().size(), 2u);
  // The player's own items come first; a passive one never works.
  EXPECT_EQ(bar->views()[0]->item()->id(), "nitro");
  EXPECT_TRUE(bar->views()[0]->button()->isEnabled());
  EXPECT_FALSE(bar->views()[1]->button()->isEnabled());
  // A passive booster is disabled but still shows its count.
  EXPECT_EQ(bar->views()[1]->countText(), UILoca::text("amount", {{"value", "2"}}));

  auto nitro = bar->views()[0];
  // The bounds are taken in stage coordinates, which tap expects; the same point serves for the
  // second tap.
  const auto pos = nitro->button()->getBounds(stage.get());
  tap(pos.x + pos.width / 2, pos.y + pos.height / 2);
  EXPECT_EQ(count("gadgetcollected"), 1);
  EXPECT_EQ(count("sagcoll"), 1);
  EXPECT_EQ(nitro->item()->stack(), 0);
  EXPECT_FALSE(nitro->button()->isEnabled());
  tap(pos.x + pos.width / 2, pos.y + pos.height / 2);
  EXPECT_EQ(count("sagcoll"), 1) << "a disabled booster does nothing";
  // The catalogue's entry is left as it was.
  EXPECT_EQ(GameContext::Instance()->getCatalogueItem("nitro")->stack(), 0);

  // Each rescue takes one rescue item, the last one disables nothing more.
  for (int i = 0; i < 3; ++i) GlobalEventDispatcher::Instance().dispatchEventWith("crcrescu");
  // Three events meet a stack of two: 2, 1, 0, and the third must not take it to -1.
  EXPECT_EQ(bar->views()[1]->item()->stack(), 0);
  RaceUI::close();
}

TEST_F(RaceHudTest, RunningItemsShowOneTimerPerItemAndDropTheUsedUp) {
  RaceUI::create(nullptr);
  // The bus is reached by pointer, so it is declared before the controller and outlives it.
  GlobalRaceBus bus;
  RaceServices services;
  services.bus = &bus;
  ActiveGadgetsController controller(services);
  auto nitro = GameContext::Instance()->getCatalogueItem("nitro");
  auto shield = GameContext::Instance()->getCatalogueItem("shield");
  GlobalEventDispatcher::Instance().dispatchEventWith("sagcoll", false, nitro);
  GlobalEventDispatcher::Instance().dispatchEventWith("sagcoll", false, shield);
  GlobalEventDispatcher::Instance().dispatchEventWith("sagcoll", false, nitro);
  const auto& views = RaceUI::instance()->runningItems()->views();
  ASSERT_EQ(views.size(), 2u);
  // The sum holds whichever view comes first: 3 + 3 for the doubled nitro and 5 for the shield
  // make 11.
  EXPECT_NEAR(views[0]->remainingTime() + views[1]->remainingTime(), 11.0, 1e-9) << "nitro summed to 6, shield 5";
  EXPECT_LT(views[0]->y() + 1, views[1]->y() + views[1]->height()) << "one under the other";
  // The views count down by themselves; the flicker stops after 0.5 s.
  advanceMs(600, 1000.0 / 60);
  for (const auto& v : views) EXPECT_FALSE(v->flickering());
  // 390 frames are 6.5 s, past the 6 s of the longest timer. The controller was not updated during
  // the 600 ms above, so its own time starts here and needs the full span; the display advances by
  // the same step.
  for (int i = 0; i < 60 * 6 + 30; ++i) {
    controller.update(1.0 / 60);
    advanceMs(1000.0 / 60, 1000.0 / 60);
  }
  EXPECT_TRUE(RaceUI::instance()->runningItems()->views().empty());
  RaceUI::close();
}

TEST_F(RaceHudTest, CollectedMoneyAndTheClockShowWhatTheRaceHas) {
  RaceUI::create(nullptr);
  // The helper is shared by the whole program, so an amount left by another test would show here;
  // it is reset again at the end for the same reason.
  CollectMoneyHelper::Instance().reset();
  // One frame, for the display to take over the amount.
  advanceMs(17);
  EXPECT_EQ(RaceUI::instance()->money()->shownText(), "0");
  CollectMoneyHelper::Instance().addResources(1250);
  advanceMs(17);
  EXPECT_EQ(RaceUI::instance()->money()->shownAmount(), 1250);
  RaceUI::close();
  CollectMoneyHelper::Instance().reset();

  RaceClockView clock(0);
  // 65.5 s is 1 minute, 5 seconds and 500 milliseconds; a negative time shows its size without the
  // sign.
  for (auto [t, text] :
       std::vector<std::pair<double, std::string>>{{65.5, "1:05:500"}, {0, "0:00:000"}, {-0.25, "0:00:250"}}) {
    clock.setTime(t);
    EXPECT_EQ(clock.shownText(), text);
  }
  clock.startWarning(5);
  ASSERT_EQ(clock.corners().size(), 4u);
  advanceMs(2500, 10);
  EXPECT_GT(clock.corners()[0]->alpha(), 0.1f);
  clock.stopWarning();
  for (const auto& c : clock.corners()) EXPECT_FALSE(c->visible());
  advanceMs(1100, 10);  // the pulse under way ends at the rest look
  clock.dispose();
}

TEST_F(RaceHudTest, TheGravityArrowTurnsToTheNewGravityThenFades) {
  GravityDirectionUI::create();
  auto arrow = GravityDirectionUI::instance()->arrow();
  EXPECT_FALSE(arrow->arrow()->visible());
  GlobalEventDispatcher::Instance().dispatchEventWith("ks_garvupda", false, Vec2{10, 0});
  advanceMs(400, 10);
  EXPECT_NEAR(arrow->arrow()->rotation(), M_PI / 2, 1e-3);
  GlobalEventDispatcher::Instance().dispatchEventWith("ks_garvupda", false, Vec2{0, 10});
  advanceMs(400, 10);
  // A half turn looks the same as pi or -pi, but the exact sign is checked, so normalising the
  // angle would fail here.
  EXPECT_NEAR(arrow->arrow()->rotation(), -M_PI, 1e-3);
  advanceMs(1100, 10);
  EXPECT_FALSE(arrow->arrow()->visible());
  // A payload of another type is ignored: the faded arrow must not come back.
  GlobalEventDispatcher::Instance().dispatchEventWith("ks_garvupda", false, std::string("no vector"));
  EXPECT_FALSE(arrow->arrow()->visible());
  GravityDirectionUI::close();
}

TEST_F(RaceHudTest, ThePauseButtonAndTheBackKeyAskForThePauseOnlyWhileOffered) {
  Requests requests;
  GameRaceHud hud;
  hud.create({});
  ASSERT_NE(hud.pauseButton(), nullptr);
  EXPECT_FALSE(hud.pauseButton()->visible());
  hud.offerPause("rpmracepause");
  EXPECT_TRUE(hud.pauseButton()->visible());
  pressBackKey();
  ASSERT_EQ(requests.list, std::vector<std::string>{"rpmracepause"});
  // A new offer replaces the name sent by the button and the back key.
  hud.offerPause("racepause");
  const auto b = hud.pauseButton()->getBounds(stage.get());
  tap(b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_EQ(requests.list.back(), "racepause");
  // Before the tutorial's "quests" the button stays hidden, but the back key still pauses.
  hud.offerPause("racepause", false);
  EXPECT_FALSE(hud.pauseButton()->visible());
  // The list already ends with this name, so its size is what proves that the back key sent a new
  // request.
  const std::size_t before = requests.list.size();
  pressBackKey();
  ASSERT_EQ(requests.list.size(), before + 1);
  EXPECT_EQ(requests.list.back(), "racepause");
  // Withdrawn: the back key goes its usual way again.
  hud.offerPause("");
  EXPECT_EQ(backKey->customBackbuttonOwner(), nullptr);
  hud.close();
}
