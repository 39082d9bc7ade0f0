/*
 * Checks the models around a race: tickets and tutorials, the loot of a finished race, stored
 * settings and the record of styles. Tickets are built from a JSON pointer plus a catalogue of
 * track parts and completed by later calls, such as choosing the car. For tickets and loot, no
 * data at all leaves optional values absent, while an object that lacks the resource keys gives
 * zero resources. The settings dispatcher is static, so the test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/FinishedParamsModel.h"
#include "model/SettingsModel.h"
#include "model/StaticModelCatalogue.h"
#include "model/StylesModel.h"
#include "model/TicketModel.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

class TicketTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture object per test, so changes to the catalogue do not leak into
  // the next one.
  void SetUp() override {
    catalogue.buildableTrackParts = BuildableTrackPart::readCatalogue(loadModelFixture("trackparts.json"));
  }
  StaticModelCatalogue catalogue;
};

TEST_F(TicketTest, ReadsTicketAndCarChoice) {
  json data = loadModelFixture("ticket.json");
  TicketModel t(&data, &catalogue);
  EXPECT_EQ(t.id(), "tk9");
  ASSERT_TRUE(t.track());
  EXPECT_EQ(t.track()->uid(), "t1");
  EXPECT_EQ(t.track()->ghostCars().size(), 4u);
  EXPECT_TRUE(t.track()->trackData());
  EXPECT_EQ(t.outcome(), Resources(250, 0, 0));
  EXPECT_TRUE(t.adBonusOption());
  EXPECT_FALSE(t.boost());
  EXPECT_FALSE(t.carDef());
  // Absent means no choice yet; an empty list, as after the second setCarInfo below, means a
  // choice without items.
  EXPECT_FALSE(t.items().has_value());

  t.setCarInfo(loadModelFixture("setcarforticket.json"));
  ASSERT_TRUE(t.carDef());
  EXPECT_EQ(t.carDef()->carId(), "buggy");
  ASSERT_TRUE(t.items().has_value());
  ASSERT_EQ(t.items()->size(), 2u);
  EXPECT_EQ((*t.items())[0].id(), "bigtireglue");
  EXPECT_EQ((*t.items())[1].stack(), 2);

  // A second call replaces the first choice: the two items go and the car becomes "x".
  t.setCarInfo(json::parse(R"({"carmodel": {"carid": "x"}, "items": []})"));
  ASSERT_TRUE(t.items().has_value());
  EXPECT_TRUE(t.items()->empty());
  EXPECT_EQ(t.carDef()->carId(), "x");
}

TEST_F(TicketTest, EmptyTicketAndMissingFlags) {
  TicketModel empty(nullptr, &catalogue);
  EXPECT_FALSE(empty.id().has_value());
  EXPECT_FALSE(empty.track());
  // A ticket without data has no outcome, while the bare ticket below, which has data but no
  // outcome key, reports zero resources.
  EXPECT_FALSE(empty.outcome().has_value());
  EXPECT_FALSE(empty.adBonusOption());
  EXPECT_FALSE(empty.boost());
  json bare = json::parse(R"({"_id": "x", "boost": "yes"})");
  TicketModel t(&bare, &catalogue);
  EXPECT_FALSE(t.adBonusOption());
  // The string "yes" counts as true; the flag does not need a JSON boolean.
  EXPECT_TRUE(t.boost());
  EXPECT_EQ(t.outcome(), Resources());
}

TEST_F(TicketTest, RaceTutorials) {
  json reply = loadModelFixture("tutorials.json");
  RaceTutorial first(reply["tutorials"][0], &catalogue);
  RaceTutorial second(reply["tutorials"][1], &catalogue);
  EXPECT_EQ(first.id(), "tutrace1");
  EXPECT_EQ(first.order(), 1);
  EXPECT_EQ(first.track()->trackData()->segments().size(), 2u);
  EXPECT_EQ(first.outcome(), Resources(100, 0, 0));
  EXPECT_FALSE(first.carDef());
  ASSERT_TRUE(second.carDef());
  EXPECT_TRUE(second.carDef()->isValid());
  // The definition is shared, not copied: the next line compares pointers.
  first.setCarDef(second.carDef());
  EXPECT_EQ(first.carDef(), second.carDef());

  TicketModel local(nullptr, &catalogue);
  local.setTutorial(std::make_shared<RaceTutorial>(reply["tutorials"][0], &catalogue));
  // A ticket without data can be filled from a tutorial, with track and outcome handed over by
  // separate calls.
  local.setTrack(local.tutorial()->track());
  local.setOutcome(local.tutorial()->outcome());
  EXPECT_EQ(local.track()->uid(), "tut1");
}

TEST(FinishedParamsModel, ReadsLootAndDefaults) {
  json reply = loadModelFixture("finish.json");
  FinishedParamsModel m(&reply["loot"]);
  EXPECT_EQ(m.targetLoot(), Resources(300, 0, 0));
  EXPECT_EQ(m.targetBonus(), Resources(50, 0, 0));
  EXPECT_EQ(m.collectedLoot(), Resources(120, 0, 0));
  EXPECT_EQ(m.adBonus(), Resources());  // missing block: zero, not absent
  EXPECT_EQ(m.bestTime(), 40);
  EXPECT_EQ(m.timeDiff(), 1.25);
  // These values are exact in binary (40 + 1.25 = 41.25), so plain equality is enough.
  EXPECT_EQ(m.bestTime() + m.timeDiff(), 41.25);
  EXPECT_EQ(m.itemWon(), "bigtireglue");
  EXPECT_EQ(m.rating(), 2);

  FinishedParamsModel none(nullptr);
  EXPECT_FALSE(none.targetLoot().has_value());
  EXPECT_FALSE(none.adBonus().has_value());
  EXPECT_TRUE(std::isnan(none.timeDiff()));
  EXPECT_FALSE(none.itemWon().has_value());
}

TEST(SettingsModel, StoredFormAndDefaults) {
  struct Case {
    std::optional<std::string> stored;
    bool music, inverted;
    int pindex;
  } cases[] = {
      {std::nullopt, true, true, 0},
      {R"({"musicvolume": 0})", false, false, 0},
      {R"({"invrotation": true, "pindex": 2})", false, true, 2},  // no volume: music off
      {R"({"musicvolume": 0.6, "invrotation": 1, "pindex": 0})", true, true, 0},
      {"not json {", true, true, 0},
      {R"({"musicvolume": null})", false, false, 0},
  };
  for (const auto& c : cases) {
    SettingsModel s;
    // Starts from the opposite of the expected value, so a read that leaves the field untouched
    // fails.
    s.setInvertedRotation(!c.inverted);
    // Defaults apply when nothing is stored or the text does not parse. Once an object is parsed,
    // its missing keys no longer get those defaults: a missing volume means music off, although
    // the default is on.
    s.readFromText(c.stored);
    EXPECT_EQ(s.musicOn(), c.music) << c.stored.value_or("<none>");
    EXPECT_EQ(s.invertedRotation(), c.inverted) << c.stored.value_or("<none>");
    EXPECT_EQ(s.performanceIndex(), c.pindex) << c.stored.value_or("<none>");
  }
  // The key is the player id plus a fixed suffix; changing a letter of the suffix would look up a
  // different entry.
  EXPECT_EQ(SettingsModel::storeKey("p1"), "p1ks_settins");
}

TEST(SettingsModel, RoundTripKeepsGameServiceAndWritesNaNAsNull) {
  int saved = 0;
  SettingsModel::setSavedDispatcher([&] { ++saved; });
  SettingsModel s;
  s.readFromText(R"({"gameservice": true, "showphysicsdebug": 1, "showmasscenter": "x", "facebookconnect": 0})");
  EXPECT_TRUE(s.gameservice());
  EXPECT_TRUE(s.showPhysicsDebug());
  EXPECT_TRUE(s.showMassCenter());
  EXPECT_FALSE(s.facebookconnect());
  EXPECT_TRUE(std::isnan(s.musicVolume()));

  // Writing the object out also fires the saved hook, which is why the count is 1 afterwards;
  // reading the settings did not fire it.
  json o = s.getAsObject();
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(o.size(), 7u);
  EXPECT_TRUE(o["musicvolume"].is_null());
  std::string text = o.dump();
  ASSERT_TRUE(json::accept(text));
  SettingsModel back;
  back.readFromText(text);
  EXPECT_TRUE(back.gameservice());
  EXPECT_TRUE(back.showPhysicsDebug());
  EXPECT_TRUE(std::isnan(back.musicVolume()));
  EXPECT_FALSE(back.invertedRotation());

  // A second player without stored settings keeps the game-service flag.
  back.readFromText(std::nullopt);
  EXPECT_TRUE(back.gameservice());
  EXPECT_EQ(back.musicVolume(), 1);
  // The hook refers to the local counter, so it must not outlive this test.
  SettingsModel::setSavedDispatcher(nullptr);
}

TEST(StylesModel, JsonForm) {
  StylesModel none;
  // Empty lists and maps are still written, as [] and {}, so a reader finds the same keys with or
  // without events.
  EXPECT_EQ(none.getAsObject(), json::parse(R"({"frontflips": 0, "backflips": 0, "airtime": [], "landings": [],
      "resourcebuildings": 0, "collected": {}})"));

  StylesModel s;
  s.setFrontflips(2);
  s.setBackflips(1);
  s.airtimes().push_back(1.25);
  s.airtimes().push_back(0.5);
  // Repeated ids raise a count: three calls give one key with the value 3.
  for (int i = 0; i < 3; ++i) s.addCollected("gadgetcoinssmall");
  s.addCollected("bigtireglue");
  s.setResourceBuildings(4);
  json o = s.getAsObject();
  EXPECT_EQ(o["airtime"], json::parse("[1.25, 0.5]"));
  EXPECT_EQ(o["collected"], json::parse(R"({"gadgetcoinssmall": 3, "bigtireglue": 1})"));
  EXPECT_EQ(o["resourcebuildings"], 4);
  StylesModel back(json::parse(o.dump()));
  EXPECT_EQ(back.getAsObject(), o);
  s.dispose();
  EXPECT_TRUE(s.collected().empty());
}
