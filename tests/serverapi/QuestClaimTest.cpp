/*
 * Claims quests through GameContext against a scripted server and checks which popup follows and
 * which player model is left. The fake popups note the level of the player held at the moment of
 * the call, which reveals whether the popup came before or after the new model was stored.
 */
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "context/IQuestPopups.h"
#include "model/PlayerModel.h"
#include "model/QuestModel.h"
#include "model/Resources.h"

using nlohmann::json;

namespace {
// Records each popup with the own player's level at the time it was queued.
struct RecordingPopups : IQuestPopups {
  std::vector<std::string> shown;
  // Gives -1 if there is no application context or no player yet, so a popup shown too early
  // appears as a wrong text and not as a crash.
  int levelWhenShown() const {
    auto* app = ApplicationContext::Instance();
    return app && app->playerModel() ? app->playerModel()->level() : -1;
  }
  void showLevelUpPopup(int32_t level, const Resources& reward) override {
    shown.push_back("levelup " + std::to_string(level) + " " + std::to_string(int(reward.currencyA)) + " held " +
                    std::to_string(levelWhenShown()));
  }
  void showResourceRewardPopup(const Resources& reward) override {
    shown.push_back("reward " + std::to_string(int(reward.currencyA)) + " held " + std::to_string(levelWhenShown()));
  }
};
}  // namespace

class QuestClaimTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    api->setSessionId("s3");
    GameContext::setQuestPopups(&popups);
    json p = json::parse(playerJson("p1", 2, 0, 0, 0));
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p));
  }
  void TearDown() override {
    // The popups belong to this fixture, so the static pointer to them is cleared before they are
    // destroyed.
    GameContext::setQuestPopups(nullptr);
    ClientFixture::TearDown();
  }
  RecordingPopups popups;
};

TEST_F(QuestClaimTest, PopupIsChosenAgainstTheLevelBeforeTheClaim) {
  const QuestModel quest(json{{"id", "q1"}, {"reward", {{"currencyA", 40}}}});
  struct Case {
    int newLevel;
    std::string popup;
  };
  // The order of the cases matters. The first claim raises the held level from 2 to 3 and gives
  // the level-up popup; the second answers 3 again, which is no rise, and gives the plain reward.
  for (const Case& c : {Case{3, "levelup 3 40 held 2"}, Case{3, "reward 40 held 3"}}) {
    popups.shown.clear();
    server.onJson("/player/s3/claimquest", playerJson("p1", c.newLevel, 0, 0, 0));
    GameContext::Instance()->claimQuest(quest);
    ASSERT_TRUE(pumpQueue());
    EXPECT_EQ(popups.shown, (std::vector<std::string>{c.popup}));
    EXPECT_EQ(ApplicationContext::Instance()->playerModel()->level(), c.newLevel);
  }
  EXPECT_EQ(server.seen()[0].body["questid"], "q1");
}

TEST_F(QuestClaimTest, FailedClaimShowsNothingAndKeepsThePlayer) {
  server.onJson("/player/s3/claimquest", "{}", 500);
  auto before = ApplicationContext::Instance()->playerModel();
  GameContext::Instance()->claimQuest(QuestModel(json{{"id", "q1"}}));
  ASSERT_TRUE(pumpQueue());
  EXPECT_TRUE(popups.shown.empty());
  // The same object, not merely an equal one: a failed claim must not replace the model.
  EXPECT_EQ(ApplicationContext::Instance()->playerModel(), before);
  EXPECT_EQ(switches, (std::vector<std::string>{"ose_apsm"}));
}
