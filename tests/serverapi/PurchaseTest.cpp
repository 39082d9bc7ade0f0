/*
 * Drives PurchaseHelper through whole purchases against a scripted server, with the popups
 * replaced by a fake that records them. A test sets the player's balance, puts something on offer,
 * starts the purchase and pumps the request queue. Where the helper asks first, the test plays the
 * player by calling the stored confirm. Results are then read from the requests the server saw,
 * the events the fixture collected and the models held by the application and game contexts. The
 * helper reaches the fake through a static pointer, so set-up and tear-down must install and clear
 * it around each test.
 */
#include <any>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "core/logging/Logger.h"
#include "helper/IPurchasePopups.h"
#include "helper/PurchaseHelper.h"
#include "model/GameRules.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/SimpleItem.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarPartDefinition.h"

using nlohmann::json;

namespace {
struct FakePopups : IPurchasePopups {
  struct Invoice {
    Resources price;
    double fillUp;
    bool canFillUp;
    // Kept rather than run, so that a test can check what has happened before the player's yes and
    // then give that yes itself.
    std::function<void()> confirm;
  };
  std::vector<Invoice> invoices;
  struct Question {
    Resources price;
    std::string nameKey;
    std::function<void()> confirm;
  };
  std::vector<Question> questions;
  // Returns without an answer, like a popup that is still open: the purchase goes on only if the
  // test calls confirm.
  void showPriceQuestion(const Resources& price, const std::string& nameKey, std::function<void()> confirm) override {
    questions.push_back({price, nameKey, std::move(confirm)});
  }
  std::vector<SimpleItem> itemsBought;
  int tracksUpgraded = 0;
  void showInvoice(const Resources& price, double fillUp, bool canFillUp, std::function<void()> confirm) override {
    invoices.push_back({price, fillUp, canFillUp, std::move(confirm)});
  }
  // Ignores both tracks and counts the calls, which is enough to tell that the upgrade was shown
  // exactly once.
  void showTrackUpgraded(std::shared_ptr<TrackModel>, std::shared_ptr<TrackModel>) override { tracksUpgraded++; }
  void showItemBought(const SimpleItem& item) override { itemsBought.push_back(item); }
};
}  // namespace

// Base for the purchase tests: a session, a fake for the popups, one exchange rate and a log of
// the purchase events in the order they were dispatched.
class PurchaseTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    api->setSessionId("s5");
    PurchaseHelper::setPopups(&popups);
    // One premium stands for 100 currencyA. No other currency gets a rate, and the affordability
    // table relies on that for its one to one cases.
    GameContext::Instance()->setGameRules(
        std::make_shared<GameRules>(json{{"resourceforpremium", {{"currencyA", 100}}}}));
    for (const char* name :
         {PurchaseHelper::CAR_PART_UPGRADED, PurchaseHelper::CAR_PART_UPGRADE_FAILED, PurchaseHelper::ITEM_BOUGHT}) {
      // An event is stored as its name, followed by a colon and its data if it has any, as in
      // "ph_carupgraded:engine". The data is read as a string, so an event with another payload
      // type can't simply be added to this list.
      GlobalEventDispatcher::Instance().addEventListener(name, this, [this](platform::Event& e) {
        events.push_back(e.type + (e.data.has_value() ? ":" + e.dataAs<std::string>() : ""));
      });
    }
  }
  void TearDown() override {
    // The fake is a member of this fixture, so the helper's static pointer must be cleared before
    // the fixture is destroyed.
    PurchaseHelper::setPopups(nullptr);
    ClientFixture::TearDown();
  }
  // Replaces the player model with a new level 1 player, so nothing of an earlier balance carries
  // over when a test calls this repeatedly.
  void hold(double a, double b, double premium) {
    json p = json::parse(playerJson("p1", 1, a, b, premium));
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p));
  }
  // Replaces the whole shop collection with this one item. Its stack of 2 is what the bought item
  // is later checked against.
  void offerItem(const std::string& id, const Resources& cost) {
    GameContext::Instance()->setAvailableItems(std::make_shared<ItemCollection>(
        json::array({{{"id", id}, {"itype", "caritem"}, {"stack", 2}, {"cost", cost.getAsObject()}}})));
  }

  FakePopups popups;
  std::vector<std::string> events;
};

struct AffordCase {
  const char* name;
  Resources held;
  Resources price;
  // The price can be paid from the held resources as they are.
  bool outright;
  // The price can be paid once premium is allowed to make up for missing currencies; also true
  // where no fill-up is needed.
  bool withFillUp;
  // Premium needed to cover the shortfall. It is reported even when the player doesn't hold that
  // much, and it excludes premium that is part of the price itself.
  double fillUp;
};

TEST_F(PurchaseTest, AffordabilityTable) {
  // Rates: 100 currencyA per energy; currencyB and energy have no entry (one to one).
  const AffordCase cases[] = {
      {"held exactly", {300, 40, 5}, {300, 40, 5}, true, true, 0},
      {"currencyA short, energy covers", {50, 0, 5}, {300, 0, 0}, false, true, 3},
      {"one currencyA short, no energy", {50, 0, 0}, {51, 0, 0}, false, false, 1},
      {"currencyB converts one to one", {0, 3, 10}, {0, 10, 0}, false, true, 7},
      {"energy short cannot be filled with energy", {0, 0, 5}, {0, 0, 8}, false, false, 3},
      {"own energy and fill-up together exceed held", {50, 0, 4}, {300, 0, 2}, false, false, 3},
      {"own energy and fill-up together fit", {50, 0, 5}, {300, 0, 2}, false, true, 3},
      {"both currencies short", {0, 0, 6}, {150, 4, 0}, false, true, 6},
  };
  for (const AffordCase& c : cases) {
    SCOPED_TRACE(c.name);
    hold(c.held.currencyA, c.held.currencyB, c.held.premium);
    EXPECT_EQ(PurchaseHelper::canAffordWithoutFillingUpWithPremium(c.price), c.outright);
    // The fill-up comes on top of the price's own premium. With 50 currencyA and 4 premium against
    // a price of 300 and 2, the fill-up of 3 plus 2 makes 5, which is over 4; holding 5 is just
    // enough.
    EXPECT_EQ(PurchaseHelper::canAffordWithFillingUpWithPremium(c.price), c.withFillUp);
    // Fractions round up: 250 currencyA short at 100 per premium is 2.5 and costs 3, and a single
    // missing currencyA still costs 1.
    EXPECT_EQ(PurchaseHelper::getFillUpPremium(c.price), c.fillUp);
  }
}

// A tenth of 55 is 5.5, and the half must survive: rounding as the fill-up does would give 6.
TEST_F(PurchaseTest, SkipCostIsATenthUnrounded) {
  EXPECT_EQ(PurchaseHelper::getSkipCost(Resources(55, 0, 0)), Resources(5.5, 0, 0));
}

TEST_F(PurchaseTest, AffordableItemIsBoughtWithoutInvoice) {
  hold(300, 0, 0);
  offerItem("boost1", Resources(300, 0, 0));
  // The reply nests the player under its own key, with the balance as it stands after the
  // purchase: 300 held less 300 paid leaves nothing.
  server.onJson("/player/s5/buyitem", json{{"player", json::parse(playerJson("p1", 1, 0, 0, 0))}}.dump());
  PurchaseHelper::buyItem("boost1");
  ASSERT_TRUE(pumpQueue());
  EXPECT_TRUE(popups.invoices.empty());
  EXPECT_EQ(server.count("/player/s5/buyitem"), 1);
  EXPECT_EQ(server.seen()[0].body["itemid"], "boost1");
  EXPECT_EQ(ApplicationContext::Instance()->playerModel()->resources(), Resources());
  ASSERT_EQ(popups.itemsBought.size(), 1u);
  EXPECT_EQ(popups.itemsBought[0].id(), "boost1");
  EXPECT_EQ(popups.itemsBought[0].stack(), 2);
  // The event carries no data, so the entry has no colon part.
  EXPECT_EQ(events, (std::vector<std::string>{"ph_itembought"}));
}

TEST_F(PurchaseTest, ShortfallShowsTheInvoiceAndOnlyItsConfirmationBuys) {
  hold(50, 0, 5);
  offerItem("boost1", Resources(300, 0, 0));
  // The fill-up turns 3 premium into 300 currencyA, which leaves 2 of the 5 premium in the
  // server's answer.
  server.onJson("/player/s5/buyitem", json{{"player", json::parse(playerJson("p1", 1, 0, 0, 2))}}.dump());
  PurchaseHelper::buyItem("boost1");
  ASSERT_TRUE(pumpQueue());
  // The queue was pumped first, so an empty list means that no purchase was sent, not that one is
  // still waiting.
  EXPECT_TRUE(server.seen().empty());
  ASSERT_EQ(popups.invoices.size(), 1u);
  EXPECT_EQ(popups.invoices[0].price, Resources(300, 0, 0));
  EXPECT_EQ(popups.invoices[0].fillUp, 3);
  EXPECT_TRUE(popups.invoices[0].canFillUp);
  popups.invoices[0].confirm();
  ASSERT_TRUE(pumpQueue());
  EXPECT_EQ(server.count("/player/s5/buyitem"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"ph_itembought"}));
}

// The price needs 2 premium itself and 250 missing currencyA cost 3 more, so 5 are needed and 4
// are held. The invoice still appears, but with its fill-up marked as not possible. Both popups
// arrive within the calls, so no pumping is needed.
TEST_F(PurchaseTest, InvoiceDoesNotOfferAFillUpThePlayerCannotPay) {
  hold(50, 0, 4);
  offerItem("boost1", Resources(300, 0, 2));
  PurchaseHelper::buyItem("boost1");
  ASSERT_EQ(popups.questions.size(), 1u) << "a price in two currencies is asked for first";
  popups.questions[0].confirm();
  ASSERT_EQ(popups.invoices.size(), 1u);
  EXPECT_FALSE(popups.invoices[0].canFillUp);
}

// An id that isn't in the collection raises an error at the call, before anything is put into the
// request queue.
TEST_F(PurchaseTest, UnknownItemIsACrashReportNotAPurchase) {
  offerItem("boost1", Resources(1, 0, 0));
  EXPECT_THROW(PurchaseHelper::buyItem("nope"), LogCrashError);
  EXPECT_EQ(api->queueLength(), 0u);
}

// The shop's card names one currency of a price: a price in more than one is
// asked for in full first, and nothing reaches the server before the yes.
TEST_F(PurchaseTest, APriceInSeveralCurrenciesIsAskedForAndChargedOnceAfterTheYes) {
  struct Case {
    const char* name;
    Resources held, price;
    bool asked;     // the price question comes first
    bool invoiced;  // after the yes, the shortfall's invoice
  };
  // In the second case 1000 missing currencyA cost 10 premium; with the price's own 50 that makes
  // 60, which the 70 held can pay. The last two cases show that a price in a single currency,
  // premium included, skips the question.
  const Case cases[] = {
      {"coins and energy, both held", {12000, 0, 60}, {12000, 0, 50}, true, false},
      {"coins and energy, coins short", {11000, 0, 70}, {12000, 0, 50}, true, true},
      {"coins and diamonds", {500, 5, 0}, {300, 2, 0}, true, false},
      {"coins only", {12000, 0, 0}, {12000, 0, 0}, false, false},
      {"energy only", {0, 0, 60}, {0, 0, 50}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hold(c.held.currencyA, c.held.currencyB, c.held.premium);
    popups.questions.clear();
    popups.invoices.clear();
    // The server goes on recording across the cases, so each case compares with the counts taken
    // at its start instead of with zero.
    const int bought = server.count("/player/s5/buycar");
    const std::size_t sent = server.seen().size();
    json car{{"_id", "cat"}, {"carid", "snowcat"}, {"locakey", "car.snowcat"}, {"cost", c.price.getAsObject()}};
    // The definition is replaced for every case, because the price is read from the car on offer
    // under this id.
    GameContext::Instance()->availableCarDefinitions()["snowcat"] = CarDefinition::fromObject(&car);
    // The purchase is answered with the car alone; the player's own path is scripted as well, so
    // that a reload gets an answer.
    server.onJson("/player/s5/buycar", R"({"_id":"db-cat","carid":"snowcat"})");
    server.onJson("/player/s5/get", playerJson("p1", 1, 0, 0, 0));

    PurchaseHelper::buyCar("snowcat");
    ASSERT_TRUE(pumpQueue());
    ASSERT_EQ(popups.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(server.seen().size(), sent) << "nothing is charged before the yes";
      EXPECT_TRUE(popups.invoices.empty()) << "the invoice follows the yes";
      EXPECT_EQ(popups.questions[0].price, c.price);
      // The popup gets the car's locakey with ".title" appended, a key and not a finished text.
      EXPECT_EQ(popups.questions[0].nameKey, "car.snowcat.title");
      popups.questions[0].confirm();
      ASSERT_TRUE(pumpQueue());
    }
    ASSERT_EQ(popups.invoices.size(), c.invoiced ? 1u : 0u);
    if (c.invoiced) {
      EXPECT_EQ(server.seen().size(), sent) << "nor before the invoice's yes";
      popups.invoices[0].confirm();
      ASSERT_TRUE(pumpQueue());
    }
    // Whichever popups came first, the case must end in exactly one further purchase request.
    EXPECT_EQ(server.count("/player/s5/buycar"), bought + 1);
  }
  // A question the player closes buys nothing.
  json car{{"_id", "cat"},
           {"carid", "snowcat"},
           {"locakey", "car.snowcat"},
           {"cost", {{"currencyA", 12000}, {"premium", 50}}}};
  GameContext::Instance()->availableCarDefinitions()["snowcat"] = CarDefinition::fromObject(&car);
  hold(12000, 0, 60);
  popups.questions.clear();
  const std::size_t sent = server.seen().size();
  PurchaseHelper::buyCar("snowcat");
  ASSERT_TRUE(pumpQueue());
  ASSERT_EQ(popups.questions.size(), 1u);
  popups.questions.clear();  // closed: its confirm is never called
  // Pumping once more would bring out a request that had been queued without the yes.
  ASSERT_TRUE(pumpQueue());
  EXPECT_EQ(server.seen().size(), sent);
}

// Adds a car whose engine is at level 1 of 3 and costs 10 currencyA to upgrade. The player holds
// 100, so an upgrade goes ahead without an invoice.
class UpgradeTest : public PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    hold(100, 0, 0);
    json car{{"_id", "db1"},
             {"carid", "c1"},
             {"engine", {{"type", "engine"}, {"level", 1}, {"maxlevel", 3}, {"upgradecost", {{"currencyA", 10}}}}}};
    carDef = CarDefinition::fromObject(&car);
  }
  std::shared_ptr<CarDefinition> carDef;
};

TEST_F(UpgradeTest, ConfirmedUpgradeShowsAtOnceAndTakesTheServerModel) {
  server.onJson("/player/s5/upgradecarpart",
                R"({"_id":"db1","carid":"c1","engine":{"type":"engine","level":2,"maxlevel":3}})");
  // The reloaded player has 90 left, the 100 held less the upgrade cost of 10.
  server.onJson("/player/s5/get", playerJson("p1", 1, 90, 0, 0));
  auto engine = carDef->engine();
  PurchaseHelper::upgradeCar(carDef, engine);
  EXPECT_EQ(engine->level(), 2) << "raised before the server answers";
  EXPECT_EQ(events, (std::vector<std::string>{"ph_carupgraded:engine"}));
  ASSERT_TRUE(pumpQueue());
  // The upgrade goes out first and the player is fetched after it, so that the fetched balance
  // already includes the charge.
  EXPECT_EQ(paths(), (std::vector<std::string>{"/player/s5/upgradecarpart", "/player/s5/get"}));
  EXPECT_EQ(server.seen()[0].body["cardbid"], "db1");
  EXPECT_EQ(server.seen()[0].body["upgradepart"], "engine");
  // Read through the car again and not from the engine kept above, since the server's answer may
  // have put another part object in its place.
  EXPECT_EQ(carDef->engine()->level(), 2);
  EXPECT_EQ(ApplicationContext::Instance()->playerModel()->resources().currencyA, 90);
}

TEST_F(UpgradeTest, FailedUpgradeIsRolledBack) {
  server.onJson("/player/s5/upgradecarpart", "{}", 500);
  auto engine = carDef->engine();
  PurchaseHelper::upgradeCar(carDef, engine);
  ASSERT_TRUE(pumpQueue());
  // Checked on the same engine object that was raised to 2 at the call, so the rollback must reach
  // whoever still holds that part.
  EXPECT_EQ(engine->level(), 1);
  // The first event belongs to the early raise and can't be taken back; the failure event that
  // follows tells listeners to show the old level again.
  EXPECT_EQ(events, (std::vector<std::string>{"ph_carupgraded:engine", "ph_carupgradefailed:engine"}));
  EXPECT_EQ(switches, (std::vector<std::string>{"ose_apsm"}));
}

TEST_F(UpgradeTest, PartAtItsMaximumLevelIsNotUpgraded) {
  auto engine = carDef->engine();
  // Moves the engine to the maxlevel of 3 set in the fixture. The call must then end silently: no
  // event, no invoice and no request.
  engine->setLevel(3);
  PurchaseHelper::upgradeCar(carDef, engine);
  EXPECT_EQ(engine->level(), 3);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(popups.invoices.empty());
  EXPECT_EQ(api->queueLength(), 0u);
}

TEST_F(PurchaseTest, SkipTrackHandsOverTheNextTicketAndReloadsThePlayer) {
  // The ticket's outcome of 55 makes the skip cost 5.5, which 10 covers; the scripted reload then
  // shows the remaining 4.5.
  hold(10, 0, 0);
  server.onJson("/player/s5/skiptrack", R"({"_id":"tk2"})");
  server.onJson("/player/s5/get", playerJson("p1", 1, 4.5, 0, 0));
  json t{{"_id", "tk1"}, {"outcome", {{"currencyA", 55}}}};
  TicketModel ticket(&t);
  std::shared_ptr<TicketModel> next;
  PurchaseHelper::skipTrack(ticket, [&](std::shared_ptr<TicketModel> n) { next = std::move(n); });
  ASSERT_TRUE(pumpQueue());
  ASSERT_TRUE(next);
  EXPECT_EQ(paths(), (std::vector<std::string>{"/player/s5/skiptrack", "/player/s5/get"}));
}

TEST_F(PurchaseTest, ExtendedTrackReplacesTheHeldModelAndShowsTheUpgrade) {
  // The balance equals the price of the next segment, so the extension goes through without an
  // invoice.
  hold(100, 0, 0);
  json own{{"_id", "t1"}, {"costnextsegment", {{"currencyA", 100}}}};
  auto oldTrack = std::make_shared<TrackModel>(&own);
  GameContext::Instance()->trackModels()["t1"] = oldTrack;
  server.onJson("/player/s5/upgradetrack", R"({"_id":"t1","name":"longer"})");
  server.onJson("/player/s5/get", playerJson("p1", 1, 0, 0, 0));
  int extended = 0;
  // The fixture's event list doesn't listen for this name, so the test counts it on its own.
  GlobalEventDispatcher::Instance().addEventListener(PurchaseHelper::TRACK_EXTENDED, this,
                                                     [&](platform::Event&) { extended++; });
  PurchaseHelper::extendRaceTrack(oldTrack);
  ASSERT_TRUE(pumpQueue());
  EXPECT_TRUE(popups.invoices.empty());
  EXPECT_EQ(paths(), (std::vector<std::string>{"/player/s5/upgradetrack", "/player/s5/get"}));
  // Compares pointers: the map must hold a new model. The test still owns the old one, so its
  // address can't have been reused.
  EXPECT_NE(GameContext::Instance()->trackModels()["t1"], oldTrack);
  EXPECT_EQ(popups.tracksUpgraded, 1);
  EXPECT_EQ(extended, 1);
}
