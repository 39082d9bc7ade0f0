/*
 * Drives the popups of the shop, level-up, track, reward, maintenance and boost flows and checks
 * their texts, buttons, callbacks and events. A test sets the player's resources or builds model
 * data from JSON, then either shows a popup through the layers or builds it as a local object.
 * Shown popups are given time to pop in where a button is tapped, and are closed by a tap or the
 * back key. Local ones are only read, so they are disposed by hand. Events that a popup sends
 * reach the tests through the fixture's shared list, in the order they were sent.
 */
#include <string>
#include <vector>

#include "core/statemachine/StateMachineDispatcher.h"
#include "core/statemachine/SwitchStateRequestData.h"
#include "firebase/FCMMessage.h"
#include "helper/Helper.h"
#include "helper/PurchaseHelper.h"
#include "model/car/CarDefinition.h"
#include "support/ShopFixture.h"
#include "ui/UIHooks.h"
#include "ui/KLabeledIcon.h"
#include "ui/hud/ResourceBar.h"
#include "ui/overlay/shop/ShopOverlay.h"
#include "ui/overlay/shop/TabBarView.h"
#include "ui/popup/GotBoostedPopup.h"
#include "ui/popup/HurryMaintenancePopup.h"
#include "ui/popup/InvoicePopup.h"
#include "ui/popup/LevelUpPopup.h"
#include "ui/stateui/MainMenuUI.h"
#include "ui/animation/LevelUpMovie.h"
#include "model/TrackModel.h"
#include "ui/popup/ResourceRewardPopup.h"
#include "ui/popup/TrackUpgradedPopup.h"
#include "ui/popup/TrackUpgradeDetailPanel.h"
#include "ui/popup/WatchAdForRaceBonusPopup.h"

using shoptest::ShopTest;

namespace {
class PopupsTest : public ShopTest {
 protected:
  // The base fixture is set up first, then the close event is recorded for every test here. That
  // is why expected event lists begin with "popupclose" even where a test listens for just one
  // other name.
  void SetUp() override {
    ShopTest::SetUp();
    GlobalEventDispatcher::Instance().addEventListener("tutorial.popupclose", this,
                                                       [this](platform::Event&) { events.push_back("popupclose"); });
  }
  // The name is captured by value because the listener runs after this call has returned. Call it
  // before the action that sends the event, as earlier events are not recorded.
  void listen(const std::string& name) {
    GlobalEventDispatcher::Instance().addEventListener(name, this,
                                                       [this, name](platform::Event&) { events.push_back(name); });
  }
  // Gives null when the current popup is of another type, so a test checks both that a popup is up
  // and which one. The raw pointer does not own the popup; don't use it after the tap that closes
  // it.
  template <class T>
  T* shown() {
    return dynamic_cast<T*>(layers->currentPopup().get());
  }
  std::vector<std::string> events;
};
}  // namespace

// The fill-up is offered only when the player's energy pays the energy that
// replaces the missing coins and the price's own energy together.
TEST_F(PopupsTest, InvoiceOffersTheFillUpOnlyUnderTheCombinedRule) {
  // Coins and energy held and asked for, then the expected offer. With 500 of 1000 coins, 500 are
  // missing, so fill is 500 / 100 = 5 energy; a price with 10 energy of its own makes total 15.
  // Where no fill-up is offered, total is 0 and is not compared.
  struct Case {
    double heldA, heldP, priceA, priceP;
    bool fillUp;
    double fill, total;
  };
  // Rules: 100 coins per energy.
  const Case cases[] = {
      {500, 5, 1000, 0, true, 5, 5},     // exactly enough energy for the fill-up
      {500, 4, 1000, 0, false, 5, 0},    // one short
      {500, 10, 1000, 10, false, 5, 0},  // either alone is covered, not both
      {500, 15, 1000, 10, true, 5, 15},  // both together: the button pays 15
      {2000, 5, 1000, 10, false, 5, 0},  // energy itself is short: never filled up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heldA << "/" << c.heldP << " for " << c.priceA << "/" << c.priceP);
    setPlayer(c.heldA, 0, c.heldP, 1);
    int bought = 0;
    PurchaseHelper::checkForInvoice(Resources(c.priceA, 0, c.priceP), [&] { ++bought; });
    auto* invoice = shown<InvoicePopup>();
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(invoice->offersFillUp(), c.fillUp);
    // Checked for refused rows too: the popup still reports the 5 energy that the missing coins
    // would take.
    EXPECT_DOUBLE_EQ(invoice->fillUpPremium(), c.fill);
    EXPECT_EQ(invoice->title()->text(),
              UILoca::text(c.fillUp ? "description.notenoughcash" : "description.notenoughcashandpremium"));
    if (c.fillUp) {
      EXPECT_DOUBLE_EQ(invoice->totalPremium(), c.total);
      EXPECT_EQ(invoice->actionButton()->text(), UILoca::text("button.buycost", {{"cost", UILoca::number(c.total)}}))
          << "the button shows all the energy the purchase takes";
      // The text names the same amount the button spends.
      const std::string text = invoice->description()->text();
      EXPECT_NE(text.find(UILoca::number(c.total)), std::string::npos) << text;
      // Only the row with total 15 and fill 5 gets here, and its text must name both numbers. When
      // the two are equal, the check above already covers the one number.
      if (c.total > c.fill) {
        EXPECT_NE(text.find(UILoca::number(c.fill)), std::string::npos) << text;
      }
    }
    advanceMs(450, 10);
    tapCentre(*invoice->actionButton());
    EXPECT_EQ(bought, c.fillUp ? 1 : 0);
    EXPECT_FALSE(layers->isShowingPopup());
    if (!c.fillUp) {
      auto shop = std::dynamic_pointer_cast<ShopOverlay>(layers->getCurrentOverlay());
      ASSERT_NE(shop, nullptr) << "the shop offer opens the shop";
      EXPECT_EQ(shop->lastState(), ShopOverlay::STATE_PREM);
      // Without this, the next refused row would find this row's shop still open and could pass
      // without having opened one.
      layers->closeCurrentOverlay();
    }
  }
}

TEST_F(PopupsTest, InvoiceShopOfferSwitchesAnOpenShopAndOtherClosesBuyNothing) {
  setPlayer(0, 0, 0, 1);
  auto shop = ShopOverlay::open(ShopOverlay::STATE_CARS);
  ASSERT_EQ(shop->lastState(), ShopOverlay::STATE_CARS);
  int bought = 0;
  // The price is energy only and the player has none, so no fill-up is possible and the action
  // button leads to the shop.
  PurchaseHelper::checkForInvoice(Resources(0, 0, 20), [&] { ++bought; });
  advanceMs(450, 10);
  tapCentre(*shown<InvoicePopup>()->actionButton());
  EXPECT_EQ(layers->getCurrentOverlay(), shop) << "no second shop";
  EXPECT_EQ(shop->lastState(), ShopOverlay::STATE_PREM);

  // Now 100 missing coins cost 1 energy and 50 are held, so the purchase could go through. Closing
  // with the back key must still not buy.
  setPlayer(0, 0, 50, 1);
  PurchaseHelper::checkForInvoice(Resources(100, 0, 0), [&] { ++bought; });
  ASSERT_TRUE(shown<InvoicePopup>()->offersFillUp());
  pressBackKey();
  EXPECT_FALSE(layers->isShowingPopup());
  // The counter runs through both halves, so 0 covers the shop offer as well as the back key.
  EXPECT_EQ(bought, 0);
}

// Each level's popup names only what that level really opens with the
// development catalogue: the cars' and the shop items' minimum levels, the
// own track at level 3 (the main menu's own-track button) and from level 4
// on a track that can grow by the segment the new level allows.
TEST_F(PopupsTest, LevelUpRowsNameWhatEachLevelReallyOpens) {
  struct Case {
    int level;
    std::vector<const char*> rows;
  };
  const Case cases[] = {
      {2, {"newitemsavailable"}},                // the fight drone and the track boost
      {3, {"newcaravailable", "owntrackopen"}},  // the dune buggy
      {4, {"trackcanbeupgraded"}},
      {5, {"newcaravailable", "trackcanbeupgraded"}},  // the snowcat
      {6, {"trackcanbeupgraded"}},
      {7, {"newcaravailable", "trackcanbeupgraded"}},  // the rocket
      {8, {"trackcanbeupgraded"}},
  };
  for (const Case& c : cases) {
    LevelUpPopup popup(c.level, Resources(100, 0, 5));
    std::vector<std::string> got, want;
    for (const auto& row : popup.hintRows()) got.push_back(row->text()->text());
    for (const char* key : c.rows) {
      // Both lists below get their text by the same lookup, so comparing them would not reveal a
      // key that has no text.
      EXPECT_TRUE(LocaProvider::Instance()->hasLocaKey(key)) << key << " has no text";
      want.push_back(UILoca::text(key));
    }
    // Whole lists are compared: a missing, extra or reordered row fails.
    EXPECT_EQ(got, want) << "level " << c.level;
    popup.dispose();
  }
  EXPECT_EQ(MainMenuUI::MY_TRACK_LEVEL, 3);
}

TEST_F(PopupsTest, LevelUpRowsAndItsCloseTellsTheLevel) {
  listen("tutorial.playerlevel1");

  auto atFour = std::make_shared<LevelUpPopup>(4, Resources(100, 0, 0));
  ASSERT_EQ(atFour->hintRows().size(), 1u);
  EXPECT_EQ(atFour->hintRows()[0]->text()->text(), UILoca::text("trackcanbeupgraded"));
  layers->showPopup(atFour);
  EXPECT_FALSE(atFour->leftClip()->visible());
  advanceMs(450, 10);
  EXPECT_TRUE(atFour->leftClip()->visible()) << "the bursts start once it popped in";
  tap(5, 5);  // anywhere
  EXPECT_EQ(events, (std::vector<std::string>{"popupclose", "tutorial.playerlevel1"}));
  EXPECT_FALSE(layers->isShowingPopup());
}

TEST_F(PopupsTest, TrackUpgradeShowsOldAndNewEvenWhenEqual) {
  nlohmann::json a = {{"_id", "t1"},
                      {"level", 2},
                      {"trackpartids", {"a", "b"}},
                      {"resourceperhour", {{"currencyB", 12}}},
                      {"maxbank", {{"currencyB", 100}}}};
  nlohmann::json b = a;
  // Only the level and the parts differ from the first track. Income and bank stay equal, yet
  // their rows must still appear, as 12 to 12 and 100 to 100; parts are shown as a count, 2 to 3.
  b["level"] = 3;
  b["trackpartids"] = {"a", "b", "c"};
  TrackUpgradedPopup popup(std::make_shared<TrackModel>(a), std::make_shared<TrackModel>(b));
  ASSERT_EQ(popup.rows().size(), 4u);
  const std::vector<std::pair<std::string, std::string>> want = {{"2", "3"}, {"2", "3"}, {"12", "12"}, {"100", "100"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(popup.rows()[i]->fromText()->text(), want[i].first) << i;
    EXPECT_EQ(popup.rows()[i]->toText()->text(), want[i].second) << i;
    // The first row has none above it, and i - 1 would wrap around for an unsigned 0.
    if (i) {
      EXPECT_LT(popup.rows()[i - 1]->y(), popup.rows()[i]->y()) << "top to bottom";
    }
  }
  popup.dispose();
}

TEST_F(PopupsTest, RaceBonusYesNeverSaysNoAndBackKeySaysNoOnce) {
  int yes = 0, no = 0;
  auto first = std::make_shared<WatchAdForRaceBonusPopup>([&] { ++yes; }, [&] { ++no; });
  layers->showPopup(first);
  advanceMs(450, 10);
  tapCentre(*first->buttons().front());
  EXPECT_EQ(yes, 1);
  // The popup also closes on yes, and that close must not count as a no.
  EXPECT_EQ(no, 0);
  auto second = std::make_shared<WatchAdForRaceBonusPopup>([&] { ++yes; }, [&] { ++no; });
  layers->showPopup(second);
  pressBackKey();
  // The second press finds this popup already answered, so no must stay at 1.
  pressBackKey();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
}

TEST_F(PopupsTest, RewardCloseAlwaysTellsTheTutorialAndZeroAmountsHide) {
  listen(ResourceRewardPopup::TUTORIAL_COLLECT);
  auto reward = std::make_shared<ResourceRewardPopup>(Resources(0, 0, 5));
  // A zero amount gets no label at all, so the pointer is null rather than the label being empty.
  EXPECT_EQ(reward->bar()->caLabel(), nullptr);
  EXPECT_NE(reward->bar()->cpLabel(), nullptr);
  layers->showPopup(reward);
  advanceMs(450, 10);
  tapCentre(*reward->closeButton());
  EXPECT_EQ(events, (std::vector<std::string>{"popupclose", ResourceRewardPopup::TUTORIAL_COLLECT}));
}

TEST_F(PopupsTest, MaintenancePriceCountsStartedMinutesOnce) {
  // Rules: one energy per started minute.
  for (const auto& [left, price] : std::vector<std::pair<double, double>>{{60, 1}, {61, 2}, {3600, 60}}) {
    // The end of maintenance is a point in time, not a duration, so the seconds left are added to
    // the current time.
    nlohmann::json c = {{"id", "db1"}, {"carid", "rookie"}, {"inmaintenanceuntil", Helper::getTimeInSeconds() + left}};
    auto car = std::make_shared<CarDefinition>();
    car->initFromObject(&c);
    HurryMaintenancePopup popup(car, {}, {});
    EXPECT_DOUBLE_EQ(popup.price().premium, price) << left;
    // Two seconds on, a price worked out afresh for the 61 second row would be for 59 seconds, 1
    // energy instead of 2.
    advanceMs(2000, 100);
    EXPECT_DOUBLE_EQ(popup.price().premium, price) << "the price stays while it shows";
    popup.dispose();
  }
}

TEST_F(PopupsTest, BoostMessagesFromOutsideAreCheckedBeforeTheyShow) {
  auto msg = [](nlohmann::json j) { return FCMMessage(j); };
  const nlohmann::json good = {{"type", "boost"},
                               {"title", "boost.headline"},
                               {"description", "boost.description"},
                               {"descriptionparams", {{"name", "Rita"}}},
                               {"targetplayerid", "pAbc_12-x"}};
  auto ok = GotBoostedPopup::check(msg(good));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->description, UILoca::text("boost.description", {{"name", "Rita"}}));
  EXPECT_EQ(ok->targetPlayerId.value_or(""), "pAbc_12-x");

  struct Bad {
    const char* why;
    nlohmann::json patch;
  };
  const Bad dropped[] = {
      {"other type", {{"type", "ad"}}},
      {"unknown title key", {{"title", "no.such.key"}}},
      {"unknown description key", {{"description", "no.such.key"}}},
      {"nested parameter", {{"descriptionparams", {{"name", {{"deep", 1}}}}}}},
      {"parameter not a text or number", {{"titleparams", {{"name", true}}}}},
  };
  for (const Bad& b : dropped) {
    nlohmann::json j = good;
    // Replaces or adds just the patched top-level keys, so each message differs from the accepted
    // one in a single field and that field must be the reason it is dropped.
    j.update(b.patch);
    EXPECT_FALSE(GotBoostedPopup::check(msg(j))) << b.why;
  }
  // A sender id of another form only drops the boost-back button; a
  // parameter is plain text (no placeholder marks, no control characters).
  nlohmann::json j = good;
  j["targetplayerid"] = "../../x?y";
  // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
  // and the E of Eve is one. Removing the marks, the line break and the control character leaves
  // "nameEve".
  j["descriptionparams"] = {{"name",
                             "#name#\n\x01"
                             "Eve"}};
  auto checked = GotBoostedPopup::check(msg(j));
  ASSERT_TRUE(checked);
  EXPECT_FALSE(checked->targetPlayerId);
  EXPECT_EQ(checked->description, UILoca::text("boost.description", {{"name", "nameEve"}}));
  GotBoostedPopup withoutBack(*checked);
  EXPECT_EQ(withoutBack.buttons().size(), 1u);
  withoutBack.dispose();

  std::vector<std::string> switches;
  auto l = StateMachineDispatcher::Instance().addEventListener(
      StateMachineDispatcher::SWITCH_STATE_REQUEST, [&](platform::Event& e) {
        // The pointer form of any_cast gives null for an event with other data, so such events are
        // skipped instead of throwing.
        if (auto* d = std::any_cast<SwitchStateRequestData>(&e.data))
          switches.push_back(d->transition() + ":" + std::any_cast<std::string>(d->data()));
      });
  auto popup = std::make_shared<GotBoostedPopup>(*ok);
  layers->showPopup(popup);
  advanceMs(450, 10);
  // The sender id passed the check, so a second button joins the single one seen above; the
  // assertion also guards the index below.
  ASSERT_EQ(popup->buttons().size(), 2u);
  tapCentre(*popup->buttons()[1]);
  EXPECT_EQ(switches, (std::vector<std::string>{"gsm_playerinfo:pAbc_12-x"}));
  EXPECT_FALSE(layers->isShowingPopup());
  // The listener holds a reference to the local list and the dispatcher is shared, so it must be
  // removed before the test returns.
  StateMachineDispatcher::Instance().removeEventListener(l);
}
