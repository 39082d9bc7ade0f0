/*
 * Follows a ghost recording from live steps to JSON text and back, and then reads incomplete
 * recordings. The steps form a doubly linked list owned by the step list, so the tests walk it
 * with head, next and before. NaN cannot be written as JSON, so it travels as null, and what a
 * null becomes on reading differs between timestamps and sample values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ghostcar/GhostCarStepList.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

namespace {
// A live-style recording: the head has no timestamp, as the recorder leaves it.
std::unique_ptr<GhostCarStepList> liveRecording() {
  auto list = std::make_unique<GhostCarStepList>();
  json carJson = loadModelFixture("car.json");
  list->setCarDefinition(CarDefinition::fromObject(&carJson));
  // Each step gets values derived from i, so a mixed-up order or tire would show. Step 1 has body
  // (10, 199) and a first tire with r 6.5.
  for (int i = 0; i < 3; ++i) {
    auto step = std::make_unique<GhostCarStep>();
    step->setBody(GhostCarStepData(10.0 * i, 200 - i, 0.1 * i, 1.5));
    step->setTires({GhostCarStepData(10.0 * i - 20, 210, 6.5 * i, 30), GhostCarStepData(10.0 * i + 20, 210, 7, 31)});
    if (i > 0) step->setRTimestamp(0.25 * i + 1.0 / 60);
    list->append(std::move(step));
  }
  return list;
}
}  // namespace

TEST(GhostCarStepList, RoundTripThroughText) {
  auto live = liveRecording();
  json written = live->getAsObject();
  EXPECT_TRUE(written["steps"][0]["s"].is_null());  // never a bare NaN
  std::string text = written.dump();
  ASSERT_TRUE(json::accept(text));

  json parsed = json::parse(text);
  GhostCarStepList copy(&parsed);
  ASSERT_EQ(copy.stepCount(), 3u);
  const GhostCarStep* head = copy.head();
  EXPECT_EQ(head->before(), nullptr);
  EXPECT_EQ(head->rTimestamp(), 0);  // the head reads back as 0
  const GhostCarStep* second = head->next();
  EXPECT_EQ(second->before(), head);
  // The added 1/60 has no exact binary form, so this also shows that the text keeps the full
  // precision.
  EXPECT_DOUBLE_EQ(second->rTimestamp(), 0.25 + 1.0 / 60);
  EXPECT_EQ(second->body().x(), 10);
  EXPECT_EQ(second->body().y(), 199);
  ASSERT_EQ(second->tires().size(), 2u);
  EXPECT_EQ(second->tires()[0].r(), 6.5);
  EXPECT_EQ(second->tires()[1].rv(), 31);
  EXPECT_EQ(copy.last()->next(), nullptr);
  // The car comes back in its written form: the ghost's own copy is not playable.
  ASSERT_TRUE(copy.carDefinition());
  EXPECT_EQ(copy.carDefinition()->carId(), "buggy");
  EXPECT_FALSE(copy.carDefinition()->isValid());

  // Written again, the steps are the same (the head now with "s" 0).
  json again = copy.getAsObject();
  EXPECT_EQ(again["steps"][0]["s"], 0);
  // The head was written as null and read as 0, so null is put back before the two step lists are
  // compared.
  again["steps"][0]["s"] = nullptr;
  EXPECT_EQ(again["steps"], written["steps"]);
}

TEST(GhostCarStepList, MissingKeysAndEmptyLists) {
  GhostCarStepList none;
  EXPECT_EQ(none.getAsObject(), json::object());
  json emptyObj = json::object();
  GhostCarStepList fromEmpty(&emptyObj);
  EXPECT_EQ(fromEmpty.head(), nullptr);
  EXPECT_FALSE(fromEmpty.carDefinition());

  // A wrong type or null in "s" reads as 0. A missing "b" gives a body of zeros, but a key missing
  // inside a given "b" or tire gives NaN, which is written as null again.
  json sparse = json::parse(R"({"steps": [{}, {"b": {"x": 5}, "s": "late"}, {"t": [{}], "s": null}],
      "cbm": {"carid": "c"}})");
  GhostCarStepList list(&sparse);
  ASSERT_EQ(list.stepCount(), 3u);
  const GhostCarStep* s0 = list.head();
  EXPECT_EQ(s0->body().x(), 0);  // missing "b": zeros
  EXPECT_EQ(s0->rTimestamp(), 0);
  EXPECT_TRUE(s0->tires().empty());
  const GhostCarStep* s1 = s0->next();
  EXPECT_EQ(s1->body().x(), 5);
  EXPECT_TRUE(std::isnan(s1->body().y()));  // missing sample key
  EXPECT_EQ(s1->rTimestamp(), 0);
  const GhostCarStep* s2 = s1->next();
  ASSERT_EQ(s2->tires().size(), 1u);
  EXPECT_TRUE(std::isnan(s2->tires()[0].rv()));
  ASSERT_TRUE(json::accept(list.getAsObject().dump()));
  EXPECT_TRUE(list.getAsObject()["steps"][1]["b"]["y"].is_null());

  json noCar = json::parse(R"({"steps": [{"s": 1}]})");
  GhostCarStepList withoutCar(&noCar);
  EXPECT_EQ(withoutCar.stepCount(), 1u);
  EXPECT_FALSE(withoutCar.carDefinition());

  // Dispose empties the steps but leaves the car definition in place.
  list.dispose();
  EXPECT_EQ(list.head(), nullptr);
  EXPECT_TRUE(list.carDefinition());
}
