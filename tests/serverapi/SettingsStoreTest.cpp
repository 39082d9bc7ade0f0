#include <string>
#include <vector>

#include "ClientFixture.h"
#include "context/PhysicsContext.h"
#include "model/PlayerModel.h"
#include "model/SettingsModel.h"

using nlohmann::json;

// The settings as the application keeps them: in the local store under the
// player's key, applied whenever a player is put in place.
class SettingsStoreTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    GlobalEventDispatcher::Instance().addEventListener(SettingsModel::SAVED, this, [this](platform::Event&) {
      saved++;
      // Listeners run before the text is written.
      savedTextSeen = LocalDatabase::Instance()->findValue("p1ks_settins");
    });
  }
  void TearDown() override {
    PhysicsContext::SHOW_PHYSICS_DEBUG = false;
    PhysicsContext::SHOW_MASS_CENTER = false;
    GameContext::INVERTED_ROTATION = false;
    ClientFixture::TearDown();
  }
  ApplicationContext& app() { return *ApplicationContext::Instance(); }
  SettingsModel& settings() { return *app().settings(); }
  void putInPlace(const std::string& id) {
    json p = json::parse(playerJson(id, 1, 0, 0, 0));
    app().setPlayerModel(std::make_shared<PlayerModel>(&p));
  }
  int saved = 0;
  std::optional<std::string> savedTextSeen;
};

TEST_F(SettingsStoreTest, SavedSettingsComeBackFromTheStoreFile) {
  putInPlace("p1");
  settings().setMusicVolume(0);
  settings().setInvertedRotation(false);
  settings().setPerformanceIndex(2);
  settings().setShowPhysicsDebug(true);
  settings().setGameservice(true);
  app().saveSettings();
  EXPECT_EQ(saved, 1);
  EXPECT_FALSE(savedTextSeen.has_value());
  reopenStore();
  auto text = LocalDatabase::Instance()->findValue("p1ks_settins");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(json::parse(*text).size(), 7u);

  app().setSettings(std::make_shared<SettingsModel>());
  GameContext::INVERTED_ROTATION = true;
  putInPlace("p1");
  EXPECT_EQ(settings().musicVolume(), 0);
  EXPECT_FALSE(settings().invertedRotation());
  EXPECT_EQ(settings().performanceIndex(), 2);
  EXPECT_TRUE(settings().showPhysicsDebug());
  EXPECT_TRUE(settings().gameservice());
  EXPECT_TRUE(PhysicsContext::SHOW_PHYSICS_DEBUG);
  EXPECT_FALSE(GameContext::INVERTED_ROTATION) << "the rotation control follows the applied settings";
}

TEST_F(SettingsStoreTest, StoredCasesAndDefaults) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool musicOn;
    bool inverted;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, true, true},
      {"music volume 0", R"({"musicvolume":0})", false, false},
      {"no music volume", R"({"pindex":0})", false, false},
      {"not JSON", "{oops", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalDatabase::Instance()->setValue("p2ks_settins", c.stored);
    putInPlace("p2");
    EXPECT_EQ(settings().musicOn(), c.musicOn);
    EXPECT_EQ(GameContext::INVERTED_ROTATION, c.inverted);
    EXPECT_EQ(settings().performanceIndex(), 0);
  }
}

TEST_F(SettingsStoreTest, PlayerWithoutStoredSettingsKeepsTheGameServiceFlag) {
  LocalDatabase::Instance()->setValue("p1ks_settins", R"({"invrotation":true,"musicvolume":0.5,"gameservice":1})");
  putInPlace("p1");
  EXPECT_TRUE(GameContext::INVERTED_ROTATION);
  EXPECT_TRUE(settings().gameservice());
  putInPlace("p2");
  EXPECT_TRUE(settings().gameservice()) << "no stored settings keep the flag";
  EXPECT_EQ(settings().musicVolume(), 1);
}

TEST_F(SettingsStoreTest, ResourceUpdateReachesTheBusAtOnce) {
  int updates = 0;
  GlobalEventDispatcher::Instance().addEventListener(PlayerModel::UPDATE, this, [&](platform::Event&) { updates++; });
  PlayerModel pm;
  pm.dispatchResourceUpdate();
  EXPECT_EQ(updates, 1);
}
