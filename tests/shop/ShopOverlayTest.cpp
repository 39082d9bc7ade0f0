#include <algorithm>
#include <string>
#include <vector>

#include "core/particles/Emitter.h"
#include "helper/PurchaseHelper.h"
#include "model/TrackModel.h"
#include "core/platform/DeviceType.h"
#include "support/ShopFixture.h"
#include "tutorial/TutorialContext.h"
#include "ui/KLabeledIcon.h"
#include "ui/UIHooks.h"
#include "ui/list/VerticalDirectionList.h"
#include "ui/overlay/car/CarBoughtOverlay.h"
#include "ui/overlay/car/CarPicture.h"
#include "ui/overlay/shop/ShopOverlay.h"
#include "ui/overlay/shop/TabBarView.h"
#include "ui/overlay/shop/TabView.h"
#include "ui/overlay/shop/buttons/CarShopEntry.h"
#include "ui/overlay/shop/buttons/ItemShopView.h"
#include "ui/overlay/shop/buttons/WatchAdEntry.h"
#include "ui/popup/CarMessagePopup.h"

using shoptest::ShopTest;

namespace {
class ShopOverlayTest : public ShopTest {
 protected:
  CarShopEntry* carEntry(ShopOverlay& shop, const std::string& carId) {
    for (auto& e : shop.carEntries())
      if (auto* c = dynamic_cast<CarShopEntry*>(e.get()); c && c->car()->carId() == carId) return c;
    return nullptr;
  }
  ItemShopView* itemEntry(ShopOverlay& shop, const std::string& id) {
    for (auto& e : shop.itemEntries())
      if (auto* v = dynamic_cast<ItemShopView*>(e.get()); v && v->item()->id() == id) return v;
    return nullptr;
  }
  PlayerHUD* hud() { return PlayerHUD::Instance(); }
};
}  // namespace

TEST_F(ShopOverlayTest, ThreeSectionsInOneListAndEachTabScrollsToItsSection) {
  hud()->toggleBackButton(false);
  hud()->toggleAllButBackButton(false);
  auto shop = ShopOverlay::open(ShopOverlay::STATE_ITEM);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(layers->getCurrentOverlay(), shop);
  EXPECT_TRUE(hud()->getToggleAllButBackButtonState()) << "the bar shows while the shop is open";
  EXPECT_EQ(hud()->backButton()->text(), UILoca::text("button.close"));

  // Five catalogue cars, two per column; the buyable booster items in
  // group order (the head start glue is not for sale); the video entry.
  EXPECT_EQ(shop->carEntries().size(), 5u);
  EXPECT_EQ(shop->list()->elements().size(), 3u + 4u + 1u);
  std::vector<std::string> items;
  for (auto& e : shop->itemEntries()) items.push_back(dynamic_cast<ItemShopView&>(*e).item()->id());
  EXPECT_EQ(items.size(), 4u);
  EXPECT_EQ(std::count(items.begin(), items.end(), "bigtireglue"), 0);
  EXPECT_NE(shop->adEntry(), nullptr);
  // The first car the player does not own and can pay for comes first.
  EXPECT_EQ(dynamic_cast<CarShopEntry&>(*shop->carEntries()[0]).car()->carId().value_or(""), "humbleracer");

  EXPECT_DOUBLE_EQ(shop->sectionPosition(ShopOverlay::STATE_CARS), 0);
  EXPECT_LT(shop->sectionPosition(ShopOverlay::STATE_ITEM), 0);
  EXPECT_LT(shop->sectionPosition(ShopOverlay::STATE_PREM), shop->sectionPosition(ShopOverlay::STATE_ITEM));
  advanceMs(1000, 10);  // faded in, scrolled to the items
  auto* content = shop->list()->elementContainer().get();
  EXPECT_NEAR(content->x(), shop->sectionPosition(ShopOverlay::STATE_ITEM), 0.5);
  for (const char* id : {ShopOverlay::STATE_PREM, ShopOverlay::STATE_CARS, ShopOverlay::STATE_ITEM}) {
    TabView* tab = shop->tabBar()->tab(id);
    ASSERT_NE(tab, nullptr);
    tapCentre(*tab);
    advanceMs(400, 10);
    EXPECT_EQ(shop->lastState(), id);
    EXPECT_TRUE(tab->selected());
    EXPECT_FLOAT_EQ(tab->stripe()->alpha(), 1.0f);
    if (std::string(id) == ShopOverlay::STATE_PREM) {
      // The last section cannot start at the left edge: the list stops at
      // its end with the video entry fully in view.
      EXPECT_LT(content->x(), shop->sectionPosition(ShopOverlay::STATE_ITEM));
      const auto ad = shop->adEntry()->getBounds(nullptr);
      EXPECT_GE(ad.x, 0);
      EXPECT_LE(ad.x + ad.width, 960.5);
    } else {
      EXPECT_NEAR(content->x(), shop->sectionPosition(id), 0.5) << id;
    }
  }

  // A tap on the back button closes it and hands everything back as it was.
  tapCentre(*hud()->backButton());
  EXPECT_EQ(shop->parent(), nullptr);
  EXPECT_FALSE(hud()->backButton()->visible());
  EXPECT_FALSE(hud()->getToggleAllButBackButtonState());
}

TEST_F(ShopOverlayTest, CarEntriesShowOwnedLockedAndForSale) {
  setPlayer(2500, 0, 30, 3, {"rookie"});
  auto shop = ShopOverlay::open(ShopOverlay::STATE_CARS);
  struct Want {
    const char* id;
    CarShopEntry::State state;
    std::string bottom;
  };
  const Want want[] = {
      {"rookie", CarShopEntry::State::Owned, UILoca::text("bought")},
      {"humbleracer", CarShopEntry::State::ForSale, ""},
      {"dunebuggy", CarShopEntry::State::ForSale, ""},
      {"snowcat", CarShopEntry::State::LevelLock, UILoca::text("button.atlevel", {{"level", "5"}})},
      {"rocket", CarShopEntry::State::LevelLock, UILoca::text("button.atlevel", {{"level", "7"}})},
  };
  for (const Want& w : want) {
    CarShopEntry* e = carEntry(*shop, w.id);
    ASSERT_NE(e, nullptr) << w.id;
    EXPECT_EQ(e->state(), w.state) << w.id;
    EXPECT_EQ(e->id(), std::string("buycar.") + w.id);
    if (w.state == CarShopEntry::State::ForSale) {
      EXPECT_TRUE(e->priceTag()->visible());
      EXPECT_FALSE(e->bottom()->visible());
    } else {
      EXPECT_EQ(e->bottom()->text(), w.bottom) << w.id;
    }
  }
  EXPECT_EQ(carEntry(*shop, "humbleracer")->priceTag()->text()->text(), UILoca::number(1000));
  // The rookie is free: the energy icon without a number.
  setPlayer(2500, 0, 30, 3);
  CarShopEntry freeCar(GameContext::Instance()->availableCarDefinitions()["rookie"], 200, 200);
  EXPECT_EQ(freeCar.priceTag()->text()->text(), "");
  freeCar.dispose();
}

// A tap on an owned car shows it and hands the garage the player's own car.
TEST_F(ShopOverlayTest, OwnedCarHandsOnThePlayersOwnCopy) {
  setPlayer(2500, 0, 30, 1, {"rookie"});
  auto shop = ShopOverlay::open(ShopOverlay::STATE_CARS);
  std::vector<std::shared_ptr<CarDefinition>> sent;
  GlobalEventDispatcher::Instance().addEventListener(PurchaseHelper::CAR_BOUGHT, this, [&](platform::Event& e) {
    sent.push_back(std::any_cast<std::shared_ptr<CarDefinition>>(e.data));
  });
  CarShopEntry* owned = carEntry(*shop, "rookie");
  owned->cb()(*owned);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->dbId().value_or(""), "db-rookie");
  EXPECT_NE(sent[0], owned->car()) << "not the catalogue's car";
  EXPECT_NE(dynamic_cast<CarMessagePopup*>(layers->currentPopup().get()), nullptr);
  EXPECT_EQ(layers->getCurrentOverlay(), shop) << "nothing is bought; the shop stays";
}

TEST_F(ShopOverlayTest, BoughtCarClosesTheShopIntoTheCelebration) {
  auto shop = ShopOverlay::open(ShopOverlay::STATE_CARS);
  advanceMs(700, 10);
  std::vector<std::string> events;
  GlobalEventDispatcher::Instance().addEventListener(CarBoughtOverlay::TUTORIAL_OVERLAY_CLOSE, this,
                                                     [&](platform::Event&) { events.push_back("overlayclose"); });
  CarShopEntry* entry = carEntry(*shop, "humbleracer");
  ASSERT_EQ(entry->state(), CarShopEntry::State::ForSale);
  entry->cb()(*entry);  // without a server nothing is sent; the entry waits
  EXPECT_TRUE(entry->waitingForPurchase());

  // Another car's event (an owned car shown elsewhere) does not end the wait.
  auto other = std::make_shared<CarDefinition>();
  nlohmann::json o = {{"id", "db-x"}, {"carid", "rookie"}};
  other->initFromObject(&o);
  GlobalEventDispatcher::Instance().dispatchEventWith(PurchaseHelper::CAR_BOUGHT, false, other);
  EXPECT_EQ(layers->getCurrentOverlay(), shop);

  auto bought = std::make_shared<CarDefinition>();
  nlohmann::json b = {{"id", "db-new"}, {"carid", "humbleracer"}};
  bought->initFromObject(&b);
  GlobalEventDispatcher::Instance().dispatchEventWith(PurchaseHelper::CAR_BOUGHT, false, bought);
  EXPECT_EQ(shop->parent(), nullptr) << "the shop closed";
  auto celebration = std::dynamic_pointer_cast<CarBoughtOverlay>(layers->getCurrentOverlay());
  ASSERT_NE(celebration, nullptr);
  EXPECT_EQ(celebration->car()->carId().value_or(""), "humbleracer");
  EXPECT_EQ(celebration->headline()->text(),
            UILoca::text("popup.carbought.title", {{"carname", UILoca::text("car.humbleracer.title")}}));
  EXPECT_FALSE(celebration->emitting());
  advanceMs(700, 10);
  EXPECT_TRUE(celebration->emitting()) << "the fade-in has ended";
  EXPECT_TRUE(celebration->carPicture()->visible());
  advanceMs(500, 10);
  EXPECT_GT(celebration->emitter()->lastActiveIndex(), 0) << "particles fly";
  EXPECT_EQ(hud()->backButton()->text(), UILoca::text("button.close"));
  pressBackKey();  // presses the HUD back button
  EXPECT_EQ(celebration->parent(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"overlayclose"}));
}

TEST_F(ShopOverlayTest, CelebrationClosedDuringItsFadeInStaysQuiet) {
  hud()->initBackButton(UILoca::text("button.back"), nullptr);
  auto overlay = std::make_shared<CarBoughtOverlay>("snowcat");
  layers->showOverlay(overlay);
  advanceMs(200, 10);
  tapCentre(*overlay);
  EXPECT_EQ(overlay->parent(), nullptr);
  advanceMs(700, 10);
  EXPECT_FALSE(overlay->emitting()) << "the late end of the fade does nothing";
  EXPECT_TRUE(hud()->backButton()->visible());
  EXPECT_EQ(hud()->backButton()->text(), UILoca::text("button.back")) << "the earlier back button is back";
}

// The number beside an item's price icon is the amount of that currency.
TEST_F(ShopOverlayTest, ItemLabelsShowThePriceOfTheirIconOrWhyNot) {
  nlohmann::json inventory = {{{"tid", "boosttrack"}, {"stack", 1}}};
  setPlayer(2500, 0, 30, 1, {}, inventory);
  auto shop = ShopOverlay::open(ShopOverlay::STATE_ITEM);
  ItemShopView* retry = itemEntry(*shop, "retry");
  ItemShopView* token = itemEntry(*shop, "moremoneytoken");
  ItemShopView* drone = itemEntry(*shop, "fightdrone");
  ItemShopView* boost = itemEntry(*shop, "boosttrack");
  ASSERT_TRUE(retry && token && drone && boost);
  EXPECT_EQ(retry->costLabel()->text()->text(), "300") << "coins, not the energy amount 0";
  EXPECT_TRUE(retry->isEnabled());
  EXPECT_EQ(token->costLabel()->text()->text(), "15");
  EXPECT_EQ(drone->costLabel()->text()->text(), UILoca::text("button.atlevel", {{"level", "2"}}));
  EXPECT_FALSE(drone->isEnabled());
  EXPECT_EQ(boost->costLabel()->text()->text(), UILoca::text("button.alreadybought"));
  EXPECT_EQ(boost->inventoryAmountText(), nullptr) << "a non-stackable item has no stack panel";
  EXPECT_EQ(token->inventoryAmountText()->text(), UILoca::text("item.amount", {{"value", "0"}}));

  // A bought item refreshes every entry.
  setPlayer(2500, 0, 15, 2, {}, {{{"tid", "moremoneytoken"}, {"stack", 1}}});
  GlobalEventDispatcher::Instance().dispatchEventWith(PurchaseHelper::ITEM_BOUGHT);
  EXPECT_EQ(token->inventoryAmountText()->text(), UILoca::text("amount", {{"value", "1"}}));
  EXPECT_TRUE(boost->isEnabled()) << "the boost is no longer held";
  EXPECT_TRUE(drone->isEnabled()) << "level 2 reached";

  // A boost is locked while the own track is boosted.
  nlohmann::json track = {{"_id", "t1"}, {"boostedfactor", 2}, {"boosteduntil", 4e9}};
  GameContext::Instance()->trackModels()["t1"] = std::make_shared<TrackModel>(track);
  EXPECT_EQ(ItemShopView::lockReason(*boost->item()).value_or(""), UILoca::text("button.alreadyboosted"));
}

// On a device (not the development build) the cars wait for the
// maintenance tutorial, except the first car; a car already owned or a
// finished tutorial lifts the lock.
TEST_F(ShopOverlayTest, OnDevicesCarsWaitForTheMaintenanceTutorial) {
  DeviceType::initFromOsName("Linux");
  TutorialContext::init();
  setPlayer(20000, 0, 100, 10, {"rookie"});
  auto cars = GameContext::Instance()->availableCarDefinitions();
  EXPECT_EQ(CarShopEntry::stateFor(*cars["snowcat"]), CarShopEntry::State::TutorialLock);
  EXPECT_EQ(CarShopEntry::stateFor(*cars["humbleracer"]), CarShopEntry::State::ForSale);
  EXPECT_EQ(CarShopEntry::stateFor(*cars["rookie"]), CarShopEntry::State::Owned);
  CarShopEntry locked(cars["snowcat"], 200, 200);
  EXPECT_EQ(locked.bottom()->text(), UILoca::text("finishtutorial"));
  locked.cb()(locked);
  EXPECT_NE(dynamic_cast<CarMessagePopup*>(layers->currentPopup().get()), nullptr) << "it says why";
  locked.dispose();

  nlohmann::json p = {{"_id", "pRita"}, {"level", 10}, {"finishedtutorialids", {"carmaintenance"}}};
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(p));
  EXPECT_EQ(CarShopEntry::stateFor(*cars["snowcat"]), CarShopEntry::State::ForSale);

  DeviceType::init();
  setPlayer(20000, 0, 100, 10);
  TutorialContext::destroyForTests();
  TutorialContext::init();
  EXPECT_EQ(CarShopEntry::stateFor(*cars["snowcat"]), CarShopEntry::State::ForSale) << "never on the development build";
  TutorialContext::destroyForTests();
}

// The car cards stand in the same order on every visit, whatever the player
// owns or can pay by then: the catalogue's, by the level a car opens at and
// then by its price.
// Cars the player does not own and can pay for come first, by the level they
// open at; owned ones after them. Two visits with the same cars and money show
// the same order; the order moves only when what the player owns or can pay
// for does.
TEST_F(ShopOverlayTest, TheCarsKeepTheirOrderFromVisitToVisit) {
  const auto order = [](ShopOverlay& shop) {
    std::vector<std::string> ids;
    for (auto& e : shop.carEntries()) ids.push_back(dynamic_cast<CarShopEntry&>(*e).car()->carId().value_or(""));
    return ids;
  };
  setPlayer(2500, 0, 30, 1, {"rookie"});
  auto first = ShopOverlay::open(ShopOverlay::STATE_CARS);
  const std::vector<std::string> before = order(*first);
  ASSERT_EQ(before.size(), 5u);
  // Column by column, top then bottom: the first column holds the first two.
  const auto& columns = first->list()->elements();
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(carEntry(*first, before[0])->parent(), columns[0].get());
  EXPECT_EQ(carEntry(*first, before[1])->parent(), columns[0].get());
  EXPECT_LT(carEntry(*first, before[0])->y(), carEntry(*first, before[1])->y());
  EXPECT_EQ(before[0], "humbleracer");  // for sale and paid for with the money there
  tapCentre(*hud()->backButton());
  setPlayer(2500, 0, 30, 1, {"rookie"});
  auto again = ShopOverlay::open(ShopOverlay::STATE_CARS);
  EXPECT_EQ(order(*again), before);
  tapCentre(*hud()->backButton());
  // Later: a car bought, money enough for the rest, a higher level: the cars
  // still for sale first, by the level they open at, the two owned ones last.
  setPlayer(400000, 0, 6000, 8, {"rookie", "humbleracer"});
  auto later = ShopOverlay::open(ShopOverlay::STATE_CARS);
  EXPECT_EQ(order(*later), (std::vector<std::string>{"dunebuggy", "snowcat", "rocket", "humbleracer", "rookie"}));
}

// Each tab opens on whole cards: every card that shows in the list's window
// shows in full, none cut at its left or right edge.
TEST_F(ShopOverlayTest, EachTabOpensOnWholeCards) {
  setPlayer(2500, 0, 30, 3, {"rookie"});
  auto shop = ShopOverlay::open(ShopOverlay::STATE_CARS);
  advanceMs(1000, 10);
  auto& list = *shop->list();
  const platform::Point a = list.localToGlobal({0, 0}), b = list.localToGlobal({list.width(), list.height()});
  const platform::Rectangle window{a.x, a.y, b.x - a.x, b.y - a.y};
  std::vector<platform::DisplayObject*> cards;
  for (auto& e : shop->carEntries()) cards.push_back(e.get());
  for (auto& e : shop->itemEntries()) cards.push_back(e.get());
  cards.push_back(shop->adEntry().get());
  for (const char* tab : {ShopOverlay::STATE_CARS, ShopOverlay::STATE_ITEM, ShopOverlay::STATE_PREM}) {
    SCOPED_TRACE(tab);
    tapCentre(*shop->tabBar()->tab(tab));
    advanceMs(1000, 10);  // scrolled, and sprung back where the list ends
    int shown = 0;
    for (platform::DisplayObject* card : cards) {
      const platform::Rectangle box = card->getBounds(nullptr);
      const platform::Rectangle seen = box.intersection(window);
      if (seen.width <= 0.5f) continue;
      ++shown;
      EXPECT_GE(box.left(), window.left() - 0.5f) << "a card cut at the left edge";
      EXPECT_LE(box.right(), window.right() + 0.5f) << "a card cut at the right edge";
    }
    EXPECT_GT(shown, 0);
  }
  EXPECT_GE(shop->adEntry()->getBounds(nullptr).intersection(window).width, shop->adEntry()->width() - 0.5f)
      << "the energy tab shows the video";
}
