/*
 * Checks how a rescue item is picked from a player's inventory and how its count changes when it
 * is consumed. The lookup supplies the catalogue's version of an item, the inventory supplies the
 * owned stack, and the fake server holds the consume callback until the test answers it.
 */
#include <gtest/gtest.h>

#include <map>

#include "controller/RescueItemHelper.h"
#include "model/InventoryItem.h"
#include "model/PlayerModel.h"
#include "support/FakeRaceServer.h"

namespace {
std::shared_ptr<InventoryItem> item(const std::string& id, const std::string& subtype, int stack) {
  auto i = std::make_shared<InventoryItem>(
      nlohmann::json{{"tid", id}, {"itype", "caritem"}, {"subtype", subtype}, {"stack", stack}});
  i->setStack(stack);
  return i;
}
}  // namespace

TEST(RescueItemHelper, FirstOwnedRetryItemAndCountCorrectedFromTheReply) {
  std::map<std::string, std::shared_ptr<InventoryItem>> catalogue = {{"boost", item("boost", "accelleration", 0)},
                                                                     {"rescue1", item("rescue1", "retry", 0)},
                                                                     {"rescue2", item("rescue2", "retry", 0)}};
  PlayerModel player;
  // Most owned items carry an empty subtype, so the kind has to come from the catalogue: "boost"
  // is found there but isn't a retry item. The last "rescue1" has a stack of 1 but comes after
  // "rescue2", so it loses.
  player.inventory() = {item("ghostitem", "retry", 3), item("boost", "", 2), item("rescue1", "", 0),
                        item("rescue2", "", 2), item("rescue1", "", 1)};
  auto lookup = [&](const std::string& id) {
    auto it = catalogue.find(id);
    return it == catalogue.end() ? nullptr : it->second;
  };
  auto found = RescueItemHelper::find(player, lookup);
  ASSERT_TRUE(found);
  EXPECT_EQ(found.owned->id(), "rescue2");  // not in the catalogue / empty stacks skipped

  FakeRaceServer server;
  struct Case {
    nlohmann::json reply;
    bool success;
    int stackAfter;
  };
  // All three cases go from 2 to 1 when the request is sent. Success leaves 1, while a refusal or
  // a reply that isn't an object puts it back to 2.
  for (const Case& c :
       {Case{{{"success", true}}, true, 1}, Case{{{"success", false}}, false, 2}, Case{"garbage", false, 2}}) {
    found.owned->setStack(2);
    int doneCalls = 0;
    // Starts as the opposite of the expected value, so a callback that isn't called can't pass.
    bool result = !c.success;
    RescueItemHelper::consume(server, found.owned, [&](bool ok) {
      ++doneCalls;
      result = ok;
    });
    EXPECT_EQ(found.owned->stack(), 1);  // at once, before the reply
    EXPECT_EQ(server.requests.back()["itemid"], "rescue2");
    ASSERT_TRUE(server.answer("consume", c.reply));
    EXPECT_EQ(result, c.success);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(found.owned->stack(), c.stackAfter) << c.reply.dump();
  }
  PlayerModel empty;
  EXPECT_FALSE(RescueItemHelper::find(empty, lookup));
}
