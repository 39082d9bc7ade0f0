/*
 * Checks that SettingsModel stores its values as JSON text under the player's id plus
 * "ks_settins", reads them back, and on applying hands them to static hooks and global flags. The
 * fixture swaps the hooks for recorders, so a test can see what was applied and how often. Later
 * tests put whole players in place and watch their settings being loaded and applied along the
 * way.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "context/PhysicsContext.h"
#include "model/PlayerModel.h"
#include "model/SettingsModel.h"

using nlohmann::json;

class SettingsStoreTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    SettingsModel::toggleMusicHook = [this](bool on) { music.push_back(on); };
    SettingsModel::performanceIndexHook = [this](int32_t i) { indexes.push_back(i); };
    GlobalEventDispatcher::Instance().addEventListener(SettingsModel::SAVED, this, [this](platform::Event&) {
      saved++;
      // Listeners run before the text is written.
      savedTextSeen = LocalDatabase::Instance()->findValue("p1ks_settins");
    });
  }
  void TearDown() override {
    // The hooks are static and capture this fixture, so they must be emptied before it is
    // destroyed; a later apply would otherwise write into dead vectors. The flags below are global
    // too and would leak into the next test.
    SettingsModel::toggleMusicHook = {};
    SettingsModel::performanceIndexHook = {};
    PhysicsContext::SHOW_PHYSICS_DEBUG = false;
    PhysicsContext::SHOW_MASS_CENTER = false;
    GameContext::INVERTED_ROTATION = false;
    ClientFixture::TearDown();
  }
  std::vector<bool> music;
  std::vector<int32_t> indexes;
  int saved = 0;
  // What the store held at the moment SAVED was raised; empty when the player had nothing saved
  // before.
  std::optional<std::string> savedTextSeen;
};

TEST_F(SettingsStoreTest, SavedSettingsComeBackFromTheStoreFile) {
  SettingsModel s;
  // The values differ from the defaults (volume 1, inverted, index 0), so a value that got lost on
  // the way would show. Volume 0 must not be taken for a missing one.
  s.setMusicVolume(0);
  s.setInvertedRotation(false);
  s.setPerformanceIndex(2);
  s.setShowPhysicsDebug(true);
  s.setGameservice(true);
  s.save("p1");
  EXPECT_EQ(saved, 1);
  EXPECT_FALSE(savedTextSeen.has_value());
  reopenStore();
  auto text = LocalDatabase::Instance()->findValue("p1ks_settins");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(json::parse(*text).size(), 7u);

  // A second model, so its values can only come from the stored text.
  SettingsModel back;
  back.load("p1");
  EXPECT_EQ(back.musicVolume(), 0);
  EXPECT_FALSE(back.invertedRotation());
  EXPECT_EQ(back.performanceIndex(), 2);
  EXPECT_TRUE(back.showPhysicsDebug());
  EXPECT_TRUE(back.gameservice());
  back.applySettings();
  // The hook gets on or off, not the volume: 0 arrives as false.
  EXPECT_EQ(music, (std::vector<bool>{false}));
  EXPECT_EQ(indexes, (std::vector<int32_t>{2}));
  EXPECT_TRUE(PhysicsContext::SHOW_PHYSICS_DEBUG);
  EXPECT_FALSE(GameContext::INVERTED_ROTATION);
}

TEST_F(SettingsStoreTest, StoredCasesAndDefaults) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool musicOn;
    bool inverted;
  };
  // Text that cannot be parsed counts as nothing stored and gives the defaults, music on and
  // rotation inverted. Text that parses but lacks a key does not: {"pindex":0} turns the music off
  // and the inversion too.
  const Case cases[] = {
      {"nothing stored", std::nullopt, true, true},
      {"music volume 0", R"({"musicvolume":0})", false, false},
      {"no music volume", R"({"pindex":0})", false, false},
      {"not JSON", "{oops", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hook appends on each apply, so without this the later cases would see the earlier
    // entries.
    music.clear();
    LocalDatabase::Instance()->setValue("p2ks_settins", c.stored);
    SettingsModel s;
    s.load("p2");
    s.applySettings();
    EXPECT_EQ(music, (std::vector<bool>{c.musicOn}));
    EXPECT_EQ(GameContext::INVERTED_ROTATION, c.inverted);
    EXPECT_EQ(s.performanceIndex(), 0);
  }
}

TEST_F(SettingsStoreTest, PlayerPutInPlaceLoadsAndAppliesItsSettingsAndKeepsTheGameServiceFlag) {
  // The flag is stored as the number 1 and must read back as true; a volume of 0.5 counts as music
  // on.
  LocalDatabase::Instance()->setValue("p1ks_settins", R"({"invrotation":true,"musicvolume":0.5,"gameservice":1})");
  json p1 = json::parse(playerJson("p1", 1, 0, 0, 0));
  json p2 = json::parse(playerJson("p2", 1, 0, 0, 0));
  // The start-up puts an empty settings model in place before any player.
  ApplicationContext::Instance()->setSettings(std::make_shared<SettingsModel>());
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p1));
  auto settings = ApplicationContext::Instance()->settings();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(GameContext::INVERTED_ROTATION);
  EXPECT_TRUE(settings->gameservice());
  EXPECT_EQ(music, (std::vector<bool>{true}));
  // Nothing is stored for p2, so the volume goes from 0.5 back to its default 1 while the flag
  // stays. The pointer taken earlier sees this, so the same model is reloaded and not replaced.
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p2));
  EXPECT_TRUE(settings->gameservice()) << "no stored settings keep the flag";
  EXPECT_EQ(settings->musicVolume(), 1);
}

TEST_F(SettingsStoreTest, ResourceUpdateReachesTheBusAtOnce) {
  int updates = 0;
  GlobalEventDispatcher::Instance().addEventListener(PlayerModel::UPDATE, this, [&](platform::Event&) { updates++; });
  PlayerModel pm;
  pm.dispatchResourceUpdate();
  // Checked without pumping: the event must be delivered inside the call, even for a model that
  // was never put in place as the player.
  EXPECT_EQ(updates, 1);
}
