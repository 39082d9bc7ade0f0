// The quest, friends and chat drawers' contents built from the own player.
#include <gtest/gtest.h>

#include "chat/ChatMessage.h"
#include "support/ScreenPiecesFixture.h"
#include "ui/UIHooks.h"
#include "ui/chat/ChatMessageView.h"
#include "ui/friendlist/FindPlayersView.h"
#include "ui/friendlist/FriendListPanel.h"
#include "ui/friendlist/FriendListView.h"
#include "ui/quest/QuestEntryView.h"
#include "ui/quest/QuestPanel.h"
#include "ui/quest/QuestView.h"

using flowtest::ScreenPieces;

namespace {
nlohmann::json quest(const std::string& id, int current, int target) {
  return {{"id", id},
          {"currentamount", current},
          {"finishamount", target},
          {"reward", {{"currencyA", 100}, {"currencyB", 0}, {"premium", 0}}}};
}
void player(const nlohmann::json& open, const nlohmann::json& unclaimed, const nlohmann::json& friends, int level = 1) {
  nlohmann::json p = {{"_id", "me"},        {"playername", "Tester"},       {"level", level},
                      {"openQuests", open}, {"unclaimedQuests", unclaimed}, {"friends", friends}};
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p));
}
}  // namespace

TEST_F(ScreenPieces, QuestDrawerStacksUnclaimedAboveOpenQuestsAndBlinksWhileOneWaits) {
  const double bh = UILayout::getButtonHeight();
  player(nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array());
  auto empty = SlideInPanel::make<QuestPanel>();
  empty->init();
  EXPECT_NEAR(empty->content()->height(), 1.33 * bh, 0.01 * bh);
  EXPECT_FALSE(empty->questButton()->hasBlink());
  empty->dispose();

  player(nlohmann::json::array({quest("win_races", 3, 5), quest("do_flips", 1, 10)}),
         nlohmann::json::array({quest("make_a_friend", 1, 1)}), nlohmann::json::array());
  auto drawer = SlideInPanel::make<QuestPanel>();
  drawer->init();
  EXPECT_NEAR(drawer->content()->height(), 7.33 * bh, 0.01 * bh);
  EXPECT_TRUE(drawer->questButton()->hasBlink());
  EXPECT_FALSE(drawer->questButton()->hasArrow());  // level 1: no arrow
  const auto& rows = drawer->questView()->rows();
  ASSERT_EQ(rows.size(), 3u);
  // Seen from the top: the unclaimed quest, then the second open one, then the first.
  EXPECT_LT(rows[2]->y(), rows[1]->y());
  EXPECT_LT(rows[1]->y(), rows[0]->y());
  EXPECT_EQ(rows[2]->quest().id(), std::optional<std::string>("make_a_friend"));
  ASSERT_TRUE(rows[2]->claimButton());
  EXPECT_EQ(rows[2]->claimButton()->id(), "quest.claim.0");
  EXPECT_FALSE(rows[0]->claimButton());
  EXPECT_FLOAT_EQ(rows[0]->rewardBar()->alpha(), 0.6f);
  EXPECT_FLOAT_EQ(rows[2]->rewardBar()->alpha(), 1.0f);
  EXPECT_EQ(rows[0]->text()->text(), UILoca::text("quest.description.win_races", {{"amount", "3/5"}}));

  // A new player model without unclaimed quests closes, rebuilds and stops the blinking.
  player(nlohmann::json::array({quest("win_races", 3, 5)}), nlohmann::json::array(), nlohmann::json::array());
  GlobalEventDispatcher::Instance().dispatchEventWith(PlayerModel::UPDATE);
  EXPECT_FALSE(drawer->isOpen());
  EXPECT_FALSE(drawer->questButton()->hasBlink());
  EXPECT_EQ(drawer->questView()->rows().size(), 1u);
  drawer->dispose();
}

TEST_F(ScreenPieces, FriendsDrawerWithoutFriendsSaysSoAndItsSearchBlinks) {
  player(nlohmann::json::array({quest("make_a_friend", 0, 1)}), nlohmann::json::array(), nlohmann::json::array());
  auto drawer = SlideInPanel::make<FriendListPanel>();
  drawer->init();
  ASSERT_TRUE(drawer->listView());
  EXPECT_TRUE(drawer->listView()->buttons().empty());
  ASSERT_TRUE(drawer->listView()->noFriendsText());
  ASSERT_TRUE(drawer->listView()->search());
  EXPECT_TRUE(drawer->listView()->search()->button()->hasBlink());
  EXPECT_TRUE(drawer->showButton()->hasBlink());  // the open friend quest points here
  EXPECT_TRUE(drawer->showButton()->hasArrow());
  drawer->dispose();

  player(nlohmann::json::array(), nlohmann::json::array(),
         nlohmann::json::array({{{"_id", "f1"}, {"playername", "Ann"}}, {{"_id", "f2"}, {"playername", "Bob"}}}));
  auto withFriends = SlideInPanel::make<FriendListPanel>();
  withFriends->init();
  ASSERT_EQ(withFriends->listView()->buttons().size(), 2u);
  EXPECT_FALSE(withFriends->listView()->noFriendsText());
  EXPECT_EQ(std::any_cast<std::string>(withFriends->listView()->buttons()[1]->data()), "f2");
  EXPECT_FALSE(withFriends->listView()->search()->button()->hasBlink());
  EXPECT_FALSE(withFriends->showButton()->hasBlink());
  withFriends->dispose();
}

TEST_F(ScreenPieces, ChatRowsColourTheWriterAndOnlyOthersRowsOpenAPage) {
  player(nlohmann::json::array(), nlohmann::json::array(),
         nlohmann::json::array({{{"_id", "f1"}, {"playername", "Ann"}}}));
  const struct {
    const char* sender;
    std::uint32_t color;
    bool opens;
  } cases[] = {{"me", ChatMessageView::OWN_COLOR, false},
               {"f1", ChatMessageView::FRIEND_COLOR, true},
               {"x9", ChatMessageView::OTHER_COLOR, true}};
  for (const auto& c : cases) {
    ChatMessageView row;
    row.initForChatMessage(ChatMessage(nlohmann::json{
        {"_id", "m"}, {"senderid", c.sender}, {"sendername", "n"}, {"message", "hi"}, {"ts", 0}, {"level", 3}}));
    EXPECT_EQ(row.nameText()->format().color, c.color) << c.sender;
    EXPECT_EQ(row.senderId().has_value(), c.opens) << c.sender;
    EXPECT_EQ(row.messageText()->text(), "hi");
    row.dispose();
  }
}
