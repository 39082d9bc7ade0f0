/*
 * Checks the resource, item and quest models on inline JSON and on the item catalogue fixture.
 * Amounts go from JSON to a value type and back; items are read into a collection that answers
 * lookups by id, by type and subtype, and as sorted lists. An item handed out by id is the
 * collection's own object, so changing it changes the collection, whereas a clone is independent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "model/ItemCollection.h"
#include "model/QuestModel.h"
#include "model/Resources.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

TEST(Resources, ReadFromValues) {
  struct Case {
    const char* text;
    Resources expected;
  } cases[] = {
      {R"({"currencyA": 5})", {5, 0, 0}},
      {"7", {0, 0, 0}},
      {"null", {0, 0, 0}},
      {R"({"currencyA": 1.5, "currencyB": 2, "premium": 3, "other": 4})", {1.5, 2, 3}},
      {R"({"currencyA": null, "currencyB": "", "premium": false})", {0, 0, 0}},
  };
  // A value that is not an object gives three zeros, unknown keys are ignored, and fractions stay:
  // 1.5 is not truncated.
  for (const auto& c : cases) EXPECT_EQ(Resources::fromJson(json::parse(c.text)), c.expected) << c.text;
  EXPECT_EQ(Resources::fromJson(nullptr), Resources());
}

TEST(Resources, RoundTripMultiplyAndCount) {
  Resources r(100, 50, 3);
  Resources copy = Resources::fromJson(r.getAsObject());
  EXPECT_EQ(copy, r);
  EXPECT_EQ(r.getAsObject().size(), 3u);
  // multiply returns a new value, so r keeps 100, 50, 3 as checked next.
  EXPECT_EQ(r.multiply(0.5), Resources(50, 25, 1.5));
  EXPECT_EQ(r, Resources(100, 50, 3));
  EXPECT_EQ(r.getAboveZeroCount(), 3);
  // Only amounts strictly above zero count: of 0, -1 and 2 just the 2 qualifies.
  EXPECT_EQ(Resources(0, -1, 2).getAboveZeroCount(), 1);
}

TEST(Resources, NotANumberIsWrittenAsNull) {
  Resources r(NAN, 1, 0);
  json o = r.getAsObject();
  // Checked on the value itself because dump would write a NaN number as null as well. The trip
  // back turns null into 0, so the NaN is not restored.
  EXPECT_TRUE(o["currencyA"].is_null());
  EXPECT_TRUE(json::accept(o.dump()));
  EXPECT_EQ(Resources::fromJson(json::parse(o.dump())), Resources(0, 1, 0));
}

TEST(ItemCollection, ReadsCatalogueReply) {
  ItemCollection items(loadModelFixture("items.json"));
  ASSERT_EQ(items.allItems().size(), 5u);

  auto coin = items.getItemById("gadgetcoinssmall");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->type(), "gadget");
  EXPECT_EQ(coin->subType(), "coin");
  EXPECT_TRUE(coin->buyable());
  EXPECT_TRUE(coin->isPoolAni());
  EXPECT_EQ(coin->image(), "coin_small");
  EXPECT_DOUBLE_EQ(coin->trackValue(), 2.5);
  EXPECT_EQ(coin->getCost(), Resources(100, 0, 0));
  EXPECT_EQ(coin->resourceOnCollect(), Resources(5, 0, 0));
  EXPECT_EQ(coin->duration(), -1);
  EXPECT_EQ(coin->availableAtLevel(), 1);
  EXPECT_EQ(coin->animationImage(), "coinani");
  EXPECT_EQ(coin->animationSteps(), 12);
  EXPECT_EQ(coin->locaTitle(), "item.coin.title");
  EXPECT_FALSE(coin->valueType().has_value());
  EXPECT_TRUE(std::isnan(items.getItemById("moremoneytoken")->value()));
  EXPECT_EQ(coin->winningchance(), 0);

  // "tid" empty: the id comes from "id".
  auto glue = items.getItemById("bigtireglue");
  ASSERT_TRUE(glue);
  EXPECT_FALSE(glue->buyable());
  EXPECT_EQ(glue->valueType(), "percent");
  EXPECT_EQ(glue->modifier(), "tires.friction");
  EXPECT_EQ(glue->duration(), -1);
  EXPECT_DOUBLE_EQ(glue->winningchance(), 0.1);
  EXPECT_TRUE(glue->activateByPlayer());
  EXPECT_TRUE(glue->cantStack());

  auto token = items.getItemById("moremoneytoken");
  EXPECT_TRUE(token->buyable());  // null reads as the default
  EXPECT_EQ(token->duration(), 30);
  EXPECT_EQ(items.getItemById("unknown"), nullptr);
}

TEST(ItemCollection, LookupsCountsAndSorting) {
  ItemCollection items(loadModelFixture("items.json"));
  EXPECT_EQ(items.getItem("gadget", "accelleration")->id(), "gadgetaccellerationsmall");
  EXPECT_EQ(items.getItem("gadget", "ramp"), nullptr);
  // The lookup by type and subtype gives 3, the stack of one coin entry; the count by id below
  // adds both coin entries, 3 + 4 = 7.
  EXPECT_EQ(items.getGadgetCount("gadget", "coin"), 3);
  EXPECT_EQ(items.getGadgetCount("gadget", "wall"), 0);
  EXPECT_EQ(items.getGadgetCountById("gadgetcoinssmall"), 7);

  // The order is group first, then priority, both ascending, so the two coin entries in groups 0
  // and 2 end up at opposite ends.
  auto gadgets = items.getGadgetItems();
  ASSERT_EQ(gadgets.size(), 3u);
  EXPECT_EQ(gadgets[0]->stack(), 4);                        // the second coin entry: group 0, priority 0
  EXPECT_EQ(gadgets[1]->id(), "gadgetaccellerationsmall");  // group 0, priority 9
  EXPECT_EQ(gadgets[2]->stack(), 3);                        // group 2
  auto boosters = items.getBoosterItems();
  ASSERT_EQ(boosters.size(), 2u);
  EXPECT_EQ(boosters[0]->id(), "moremoneytoken");  // group 1, priority 2 before 5
  EXPECT_EQ(boosters[1]->id(), "bigtireglue");
}

TEST(InventoryItem, CloneTakesCurrentStackAndSourceDuration) {
  ItemCollection items(loadModelFixture("items.json"));
  auto token = items.getItemById("moremoneytoken");
  token->setStack(4);
  // Set to 2, away from the source's 30, to show where the clone takes each value from: the stack
  // from the current state (4), the duration from the source data (30).
  token->setDuration(2);
  auto c = token->clone();
  EXPECT_EQ(c->stack(), 4);
  EXPECT_EQ(c->duration(), 30);
  c->setStack(9);
  c->setDuration(1);
  EXPECT_EQ(token->stack(), 4);
  EXPECT_EQ(token->duration(), 2);
}

TEST(SimpleItem, IdAndRequestForm) {
  // "tid" wins over "id" when both are set, and a stack of 2.9 truncates to 2.
  SimpleItem both(json::parse(R"({"tid": "a", "id": "b", "stack": 2.9})"));
  EXPECT_EQ(both.id(), "a");
  EXPECT_EQ(both.stack(), 2);
  SimpleItem onlyId(json::parse(R"({"id": "b"})"));
  EXPECT_EQ(onlyId.id(), "b");
  // The request form holds just these two keys, with a missing stack written as 0.
  EXPECT_EQ(onlyId.getAsObject(), json::parse(R"({"id": "b", "stack": 0})"));
}

TEST(QuestModel, ReadsTrailingBlankLevelKey) {
  // The key really ends in a blank. Without the blank the level is not found and reads as 0, as
  // the second quest shows, so the key must not be tidied.
  QuestModel q(json::parse(R"({"id": "make_a_friend", "level ": 3, "finishamount": 5,
      "currentamount": 3, "eventtype": "addfriend", "reward": {"currencyA": 50}})"));
  EXPECT_EQ(q.id(), "make_a_friend");
  EXPECT_EQ(q.level(), 3);
  EXPECT_EQ(q.getAmountString(), "3/5");
  EXPECT_EQ(q.eventtype(), "addfriend");
  EXPECT_EQ(q.reward(), Resources(50, 0, 0));
  QuestModel noBlank(json::parse(R"({"id": "x", "level": 3})"));
  EXPECT_EQ(noBlank.level(), 0);
}
