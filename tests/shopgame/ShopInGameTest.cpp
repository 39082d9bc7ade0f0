// The shop in the running game inside the test process, against the
// development server on a free loopback port: the tutorial's open-shop
// event opens it, and each purchase changes the server's record once.
#include <functional>
#include <memory>

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "helper/PurchaseHelper.h"
#include "model/car/CarDefinition.h"
#include "platform/display/Stage.h"
#include "serverapi/ServerAPI.h"
#include "support/InProcessGame.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/overlay/car/CarBoughtOverlay.h"
#include "ui/overlay/shop/ShopOverlay.h"
#include "ui/overlay/shop/TabBarView.h"
#include "ui/overlay/shop/TabView.h"
#include "ui/overlay/shop/buttons/CarShopEntry.h"
#include "ui/overlay/shop/buttons/ItemShopView.h"
#include "ui/overlay/shop/buttons/WatchAdEntry.h"
#include "ui/popup/FetchAdRewardPopup.h"
#include "ui/popup/InvoicePopup.h"
#include "ui/popup/ItemBoughtPopup.h"
#include "ui/popup/PriceQuestionPopup.h"
#include "ui/ButtonFactory.h"
#include "ui/UIHooks.h"
#include "context/ApplicationContext.h"
#include "ui/popup/ResourceRewardPopup.h"

namespace {
class ShopInGame : public testsupport::InProcessGame {
 protected:
  ShopInGame() : InProcessGame("shopgame") { waitSeconds = 30; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The server's own record of the player.
  nlohmann::json record() {
    auto reply = server->playerOp(ServerAPI::Instance()->sessionId(), "get", "{}");
    return nlohmann::json::parse(reply.body);
  }
  static int stackOf(const nlohmann::json& player, const std::string& id) {
    for (const auto& e : player.value("inventory", nlohmann::json::array()))
      if (e.value("tid", e.value("id", "")) == id) return e.value("stack", 0);
    return 0;
  }
  LayerContext* layers() { return LayerContext::Instance(); }
  std::shared_ptr<ShopOverlay> shop() { return std::dynamic_pointer_cast<ShopOverlay>(layers()->getCurrentOverlay()); }
  void closePopups() {
    for (int i = 0; i < 10 && layers()->isShowingPopup(); ++i) {
      layers()->closeCurrentPopup();
      frames(2);
    }
  }
  void tapCentre(const platform::DisplayObject& o) {
    const auto b = o.getBounds(nullptr);
    const float x = b.x + b.width / 2, y = b.y + b.height / 2;
    loop->stage().injectTouch(1, platform::TouchPhase::Began, x, y);
    loop->stage().injectTouch(1, platform::TouchPhase::Ended, x, y);
  }
  template <class Entry>
  Entry* entry(const std::vector<platform::DisplayObjectPtr>& list, const std::function<bool(Entry&)>& match) {
    for (auto& e : list)
      if (auto* x = dynamic_cast<Entry*>(e.get()); x && match(*x)) return x;
    return nullptr;
  }
  void press(KButton& b) { b.cb()(b); }
};
}  // namespace

TEST_F(ShopInGame, TabsAndEachPurchaseChangeTheServersRecordOnce) {
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << machine->currentName();
  EXPECT_TRUE(ObjectPoolProvider::Instance().hasPool(ObjectPoolID::INV_TRACKMESH_POOL_ID)) << "the warm-up made it";
  const nlohmann::json start = record();
  const double a0 = start["resources"]["currencyA"], p0 = start["resources"]["premium"];
  ASSERT_GE(p0, 30);

  // The tutorial's open-shop event opens the shop on its energy tab.
  GlobalEventDispatcher::Instance().dispatchEventWith("tut_ev_openshop");
  ASSERT_NE(shop(), nullptr);
  EXPECT_EQ(shop()->lastState(), ShopOverlay::STATE_PREM);
  frames(60);
  for (const char* tab : {ShopOverlay::STATE_CARS, ShopOverlay::STATE_ITEM, ShopOverlay::STATE_PREM}) {
    tapCentre(*shop()->tabBar()->tab(tab));
    frames(30);
    EXPECT_EQ(shop()->lastState(), tab);
  }

  // A booster item: the receipt shows and the server charged it once.
  int itemsBought = 0;
  GlobalEventDispatcher::Instance().addEventListener(PurchaseHelper::ITEM_BOUGHT, this,
                                                     [&](platform::Event&) { ++itemsBought; });
  auto* token =
      entry<ItemShopView>(shop()->itemEntries(), [](ItemShopView& v) { return v.item()->id() == "moremoneytoken"; });
  ASSERT_NE(token, nullptr);
  press(*token);
  ASSERT_TRUE(runUntil([&] { return itemsBought == 1; })) << machine->currentName();
  EXPECT_NE(dynamic_cast<ItemBoughtPopup*>(layers()->currentPopup().get()), nullptr);
  frames(30);
  nlohmann::json now = record();
  EXPECT_EQ(stackOf(now, "moremoneytoken"), stackOf(start, "moremoneytoken") + 1);
  EXPECT_DOUBLE_EQ(now["resources"]["premium"].get<double>(), p0 - 15);
  closePopups();

  // Spend the rest of the energy, then one more: the invoice can only send
  // the player to the energy tab; nothing reaches the server.
  while (record()["resources"]["premium"].get<double>() >= 15) {
    const int before = itemsBought;
    press(*token);
    ASSERT_TRUE(runUntil([&] { return itemsBought == before + 1; }));
    closePopups();
  }
  const nlohmann::json poor = record();
  tapCentre(*shop()->tabBar()->tab(ShopOverlay::STATE_ITEM));
  frames(30);
  press(*token);
  frames(30);
  auto* invoice = dynamic_cast<InvoicePopup*>(layers()->currentPopup().get());
  ASSERT_NE(invoice, nullptr);
  EXPECT_FALSE(invoice->offersFillUp()) << "energy cannot be filled up with energy";
  press(*invoice->actionButton());
  frames(30);
  EXPECT_EQ(shop()->lastState(), ShopOverlay::STATE_PREM) << "the open shop switched to its energy tab";
  EXPECT_EQ(record(), poor);
  EXPECT_STREQ(machine->currentName(), "GameRunningState") << "never the server-error screen";

  // A car: the shop closes into the celebration; one car more on the server.
  auto* car =
      entry<CarShopEntry>(shop()->carEntries(), [](CarShopEntry& c) { return c.car()->carId() == "humbleracer"; });
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->state(), CarShopEntry::State::ForSale);
  press(*car);
  ASSERT_TRUE(
      runUntil([&] { return std::dynamic_pointer_cast<CarBoughtOverlay>(layers()->getCurrentOverlay()) != nullptr; }));
  frames(60);
  now = record();
  EXPECT_EQ(now["cardbids"].size(), start["cardbids"].size() + 1);
  EXPECT_DOUBLE_EQ(now["resources"]["currencyA"].get<double>(), a0 - 1000);
  auto celebration = std::dynamic_pointer_cast<CarBoughtOverlay>(layers()->getCurrentOverlay());
  EXPECT_TRUE(celebration->emitting());
  EXPECT_TRUE(PlayerHUD::Instance()->pressBackButton());
  EXPECT_EQ(celebration->parent(), nullptr);
  EXPECT_FALSE(PlayerHUD::Instance()->backButton()->visible()) << "the main menu's hidden back button is back";

  // Energy: a video, then its reward, paid once.
  GlobalEventDispatcher::Instance().dispatchEventWith("tut_ev_openshop");
  frames(60);
  auto* ad = dynamic_cast<WatchAdEntry*>(shop()->adEntry().get());
  ASSERT_NE(ad, nullptr);
  ASSERT_TRUE(ad->isEnabled()) << "views are left";
  const double pBefore = record()["resources"]["premium"];
  press(*ad);
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<FetchAdRewardPopup*>(layers()->currentPopup().get()) != nullptr; }));
  press(*dynamic_cast<FetchAdRewardPopup*>(layers()->currentPopup().get())->buttons().front());
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<ResourceRewardPopup*>(layers()->currentPopup().get()) != nullptr; }));
  frames(120);
  EXPECT_DOUBLE_EQ(record()["resources"]["premium"].get<double>(), pBefore + 5);
  EXPECT_STREQ(machine->currentName(), "GameRunningState");

  // The reward request replayed pays nothing: its view is used up.
  const std::string sid = ServerAPI::Instance()->sessionId();
  EXPECT_EQ(nlohmann::json::parse(server->playerOp(sid, "getadreward", "{}").body)["resources"]["premium"], 0);
  EXPECT_DOUBLE_EQ(record()["resources"]["premium"].get<double>(), pBefore + 5);
  // One more reported view pays once, and the same request sent again (same
  // idempotency key) is answered as before without paying again.
  const nlohmann::json view = {{"id", record()["_id"]}, {"context", "premium"}, {"clientversion", 3}};
  const auto watched = server->watch(view.dump());
  ASSERT_EQ(watched.status, 200);
  EXPECT_TRUE(nlohmann::json::parse(watched.body).value("counted", false)) << watched.body;
  const auto paid = server->playerOp(sid, "getadreward", "{}", "00112233445566778899aabbccddeeff");
  const auto again = server->playerOp(sid, "getadreward", "{}", "00112233445566778899aabbccddeeff");
  EXPECT_EQ(paid.body, again.body) << paid.body;
  EXPECT_DOUBLE_EQ(record()["resources"]["premium"].get<double>(), pBefore + 10) << paid.body;
}

// The Snowcat costs coins and energy while its card names the coins: the
// tap asks with the whole price, nothing is charged before the yes (closing
// the question buys nothing), and the yes charges both once, however often
// it is tapped.
TEST_F(ShopInGame, APriceInTwoCurrenciesIsAskedForBeforeAnythingIsCharged) {
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << machine->currentName();
  // Twice the developer cheat: level 5 (the Snowcat's) and enough of both.
  for (int i = 0; i < 2; ++i) {
    bool done = false;
    ServerAPI::Instance()->cheat([&](const nlohmann::json&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
  }
  bool reloaded = false;
  ApplicationContext::Instance()->updateMyPlayerModel([&] { reloaded = true; });
  ASSERT_TRUE(runUntil([&] { return reloaded; }));
  const nlohmann::json start = record();
  ASSERT_GE(start.value("level", 0), 5);

  ShopOverlay::open(ShopOverlay::STATE_CARS);
  frames(60);
  auto* snowcat =
      entry<CarShopEntry>(shop()->carEntries(), [](CarShopEntry& c) { return c.car()->carId() == "snowcat"; });
  ASSERT_NE(snowcat, nullptr);
  ASSERT_EQ(snowcat->state(), CarShopEntry::State::ForSale);
  const Resources price = snowcat->car()->cost();
  ASSERT_GT(price.currencyA, 0);
  ASSERT_GT(price.premium, 0);

  press(*snowcat);
  frames(30);
  auto* question = dynamic_cast<PriceQuestionPopup*>(layers()->currentPopup().get());
  ASSERT_NE(question, nullptr) << "the tap asks first";
  EXPECT_EQ(question->description()->text(),
            UILoca::text("popup.pricequestion.description", {{"price", ButtonFactory::getPriceInWords(price)}}));
  EXPECT_NE(question->description()->text().find("12,000 coins + 50 energy"), std::string::npos)
      << question->description()->text();
  EXPECT_EQ(record(), start) << "nothing is charged before the yes";
  press(*question->closeButton());
  frames(30);
  EXPECT_FALSE(layers()->isShowingPopup());
  EXPECT_EQ(record(), start) << "a closed question buys nothing";

  press(*snowcat);
  frames(30);
  question = dynamic_cast<PriceQuestionPopup*>(layers()->currentPopup().get());
  ASSERT_NE(question, nullptr);
  frames(30);  // popped in
  // Two quick taps on buy: the first buys and closes, the second lands on
  // whatever stands there then.
  const auto at = question->buyButton()->getBounds(nullptr);
  for (int i = 0; i < 2; ++i) {
    loop->stage().injectTouch(1, platform::TouchPhase::Began, at.x + at.width / 2, at.y + at.height / 2);
    frames(1);
    loop->stage().injectTouch(1, platform::TouchPhase::Ended, at.x + at.width / 2, at.y + at.height / 2);
    frames(1);
  }
  ASSERT_TRUE(
      runUntil([&] { return std::dynamic_pointer_cast<CarBoughtOverlay>(layers()->getCurrentOverlay()) != nullptr; }));
  frames(60);
  const nlohmann::json now = record();
  EXPECT_EQ(now["cardbids"].size(), start["cardbids"].size() + 1);
  EXPECT_DOUBLE_EQ(now["resources"]["currencyA"].get<double>(),
                   start["resources"]["currencyA"].get<double>() - price.currencyA);
  EXPECT_DOUBLE_EQ(now["resources"]["premium"].get<double>(),
                   start["resources"]["premium"].get<double>() - price.premium);
}
