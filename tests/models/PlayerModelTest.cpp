/*
 * Checks that a player built from a JSON reply exposes its fields and defaults, and that inventory
 * and car lookups combine the player's own entries with a shared catalogue. Inventory entries
 * start raw and are decorated once a gadget lookup passes a catalogue, so the order of calls
 * inside a test matters. The current catalogue and the update dispatcher are static, so tests that
 * set them put them back to null.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/PlayerModel.h"
#include "model/StaticModelCatalogue.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

namespace {
// Loads a definition for "c1" only, so a player who also owns "c2" has a car the catalogue cannot
// resolve.
StaticModelCatalogue makeCatalogue() {
  StaticModelCatalogue c;
  c.items = std::make_shared<ItemCollection>(loadModelFixture("items.json"));
  json car1 = json::parse(R"({"_id": "c1", "carid": "buggy"})");
  c.carDefinitions["c1"] = CarDefinition::fromObject(&car1);
  return c;
}
}  // namespace

TEST(PlayerModel, ReadsPlayerReply) {
  PlayerModel p(loadModelFixture("player.json"));
  EXPECT_EQ(p.id(), "p1");
  EXPECT_EQ(p.playername(), "Ada");
  EXPECT_EQ(p.level(), 4);
  ASSERT_EQ(p.openQuests().size(), 2u);
  EXPECT_EQ(p.openQuests()[1].currentamount(), 1234);
  EXPECT_EQ(p.unclaimedQuests()[0].reward(), Resources(50, 10, 0));
  // Larger than the two open quests, so the count is not taken from that list alone.
  EXPECT_EQ(p.getQuestCount(), 3);
  EXPECT_TRUE(p.hasTutorialId("startrace3"));
  EXPECT_FALSE(p.hasTutorialId("startrace2"));
  EXPECT_EQ(p.trackId(), "t1");
  EXPECT_EQ(p.randomTicketId(), "tk9");
  EXPECT_EQ(p.nextTicketId(), "tk10");
  EXPECT_EQ(p.statistics().firstPlaces(), 3);
  EXPECT_DOUBLE_EQ(p.statistics().totalairtime(), 88.25);
  EXPECT_EQ(p.resources(), Resources(1500, 300, 12));
  EXPECT_EQ(p.leaderboardScore(), 42);
  EXPECT_EQ(p.carDBIds(), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_TRUE(p.hasFriend("p3"));
  EXPECT_FALSE(p.hasFriend("p9"));
  ASSERT_EQ(p.playerRaced().size(), 1u);
  EXPECT_EQ(p.playerRaced()[0].playerId(), "p2");
  EXPECT_EQ(p.playerRaced()[0].racedTS(), 1700000000);
  EXPECT_TRUE(p.namechanged());
  EXPECT_EQ(p.nextAdViewRefresh(), 1700003600);
  EXPECT_EQ(p.possibleStoreAdviews(), 3);
  EXPECT_EQ(p.possibleHurrymechanicAdviews(), 2);
  EXPECT_EQ(p.possibleDoublelootAdviews(), 1);
  p.setRandomTicketId("tk11");
  EXPECT_EQ(p.randomTicketId(), "tk11");
}

TEST(PlayerModel, BuiltFromNothing) {
  PlayerModel p(nullptr);
  EXPECT_FALSE(p.id().has_value());
  EXPECT_FALSE(p.playername().has_value());
  EXPECT_EQ(p.level(), 0);
  EXPECT_EQ(p.resources(), Resources());
  EXPECT_TRUE(p.inventory().empty());
  EXPECT_EQ(p.getQuestCount(), 0);
  // NaN compares unequal even to itself, so an absent real needs isnan; an absent integer such as
  // level reads as 0.
  EXPECT_TRUE(std::isnan(p.statistics().distancedriven()));
  EXPECT_EQ(p.statistics().firstPlaces(), 0);
  EXPECT_TRUE(std::isnan(p.nextAdViewRefresh()));
}

TEST(PlayerModel, InventoryDecoration) {
  auto catalogue = makeCatalogue();
  PlayerModel p(loadModelFixture("player.json"));
  // Before decoration the raw entries are all there, ids as "tid", else "id".
  ASSERT_EQ(p.inventory().size(), 4u);
  EXPECT_EQ(p.inventory()[0]->id(), "moremoneytoken");
  EXPECT_EQ(p.inventory()[1]->id(), "gadgetcoinssmall");
  EXPECT_TRUE(p.getRawItemFromInventory("notincatalogue"));

  // This call decorates the whole inventory and drops the entry the catalogue does not know, so 4
  // raw entries become 3. The lookup of that entry above succeeds only because it runs first.
  auto gadgets = p.getAllRawGadgetsFromInventory(&catalogue);
  ASSERT_EQ(gadgets.size(), 1u);
  EXPECT_EQ(gadgets[0]->stack(), 6);
  EXPECT_EQ(gadgets[0]->subType(), "coin");  // decorated from the catalogue
  EXPECT_FALSE(p.getRawItemFromInventory("notincatalogue"));
  EXPECT_EQ(p.getAllItems().size(), 3u);

  auto carItems = p.getAllRawCarItemsFromInventory(&catalogue);
  ASSERT_EQ(carItems.size(), 2u);
  EXPECT_EQ(carItems[0]->id(), "moremoneytoken");
  EXPECT_EQ(carItems[1]->id(), "bigtireglue");
  // Decorating again keeps ids and stacks; the catalogue items stay untouched.
  EXPECT_EQ(p.getItemFromInventory("gadgetcoinssmall", &catalogue)->stack(), 6);
  EXPECT_EQ(catalogue.items->getItemById("gadgetcoinssmall")->stack(), 3);

  auto token = p.getDoubleCoinsItem(&catalogue);
  EXPECT_EQ(token, catalogue.items->getItemById("moremoneytoken"));  // the catalogue's own, stack 0 owned
  EXPECT_EQ(p.getInventoryItemCost("bigtireglue", &catalogue), Resources(0, 0, 3));
  EXPECT_FALSE(p.getInventoryItemCost("nothing", &catalogue).has_value());

  PlayerModel poor(json::parse(R"({"inventory": [{"tid": "bigtireglue", "stack": 1}]})"));
  // Ownership decides: the catalogue has the token but this player does not, so the result is
  // null.
  EXPECT_EQ(poor.getDoubleCoinsItem(&catalogue), nullptr);
  EXPECT_EQ(poor.getDoubleCoinsItem(nullptr), nullptr);
}

TEST(PlayerModel, HasCarNeedsLoadedDefinition) {
  auto catalogue = makeCatalogue();
  PlayerModel p(loadModelFixture("player.json"));
  // The player holds database ids, so the name is matched through the loaded definition: "c1"
  // leads to carid "buggy".
  EXPECT_TRUE(p.hasCar("buggy", &catalogue));
  EXPECT_FALSE(p.hasCar("truck", &catalogue));  // "c2" owned but not loaded
  EXPECT_FALSE(p.hasCar("buggy", nullptr));
  // The one-argument form reads this static pointer. It is reset below because the catalogue is a
  // local and the pointer would dangle after the test.
  ModelCatalogue::setCurrent(&catalogue);
  EXPECT_TRUE(p.hasCar("buggy"));
  ModelCatalogue::setCurrent(nullptr);
}

TEST(PlayerModel, DispatchResourceUpdateUsesHook) {
  int calls = 0;
  PlayerModel::setUpdateDispatcher([&] { ++calls; });
  // Two temporary models reach the same hook because it belongs to the class. Once it is cleared,
  // dispatching leaves the count at 1; clearing also matters because the lambda refers to the
  // local counter.
  PlayerModel().dispatchResourceUpdate();
  EXPECT_EQ(calls, 1);
  PlayerModel::setUpdateDispatcher(nullptr);
  PlayerModel().dispatchResourceUpdate();
  EXPECT_EQ(calls, 1);
}
