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
// The two amounts are the progress and the goal: 3 and 5 describe a quest that is shown as "3/5".
// The reward is the same for each quest, as the tests look at its bar and not at its value.
nlohmann::json quest(const std::string& id, int current, int target) {
  return {{"id", id},
          {"currentamount", current},
          {"finishamount", target},
          {"reward", {{"currencyA", 100}, {"currencyB", 0}, {"premium", 0}}}};
}
// Each call puts a complete new model in place, so quests and friends of an earlier call are gone
// unless they are passed again. The level stays at 1 unless a test asks for another.
void player(const nlohmann::json& open, const nlohmann::json& unclaimed, const nlohmann::json& friends, int level = 1) {
  nlohmann::json p = {{"_id", "me"},        {"playername", "Tester"},       {"level", level},
                      {"openQuests", open}, {"unclaimedQuests", unclaimed}, {"friends", friends}};
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p));
}
}  // namespace

// The test takes three states in turn: no quests, two open ones with one unclaimed, and a new
// model with a single open quest while the drawer exists. Only the unclaimed quest makes the
// button blink; open ones alone do not.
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
  // The three quests add 6 button heights to the 1.33 of the empty drawer, which is two for each
  // row. The tolerance is one hundredth of a button height.
  EXPECT_NEAR(drawer->content()->height(), 7.33 * bh, 0.01 * bh);
  EXPECT_TRUE(drawer->questButton()->hasBlink());
  EXPECT_FALSE(drawer->questButton()->hasArrow());  // level 1: no arrow
  // The rows are indexed from the bottom up, against the reading order: the first open quest is
  // row 0, and the unclaimed one comes last as row 2. As y grows downwards, a higher index has a
  // smaller y.
  const auto& rows = drawer->questView()->rows();
  ASSERT_EQ(rows.size(), 3u);
  // Seen from the top: the unclaimed quest, then the second open one, then the first.
  EXPECT_LT(rows[2]->y(), rows[1]->y());
  EXPECT_LT(rows[1]->y(), rows[0]->y());
  EXPECT_EQ(rows[2]->quest().id(), std::optional<std::string>("make_a_friend"));
  ASSERT_TRUE(rows[2]->claimButton());
  // The number in the id is not the row's index: the claim button of row 2 is number 0.
  EXPECT_EQ(rows[2]->claimButton()->id(), "quest.claim.0");
  EXPECT_FALSE(rows[0]->claimButton());
  // A quest that is still open shows its reward faded to 0.6, and one ready to claim shows it in
  // full.
  EXPECT_FLOAT_EQ(rows[0]->rewardBar()->alpha(), 0.6f);
  EXPECT_FLOAT_EQ(rows[2]->rewardBar()->alpha(), 1.0f);
  EXPECT_EQ(rows[0]->text()->text(), UILoca::text("quest.description.win_races", {{"amount", "3/5"}}));

  // A new player model without unclaimed quests closes, rebuilds and stops the blinking.
  player(nlohmann::json::array({quest("win_races", 3, 5)}), nlohmann::json::array(), nlohmann::json::array());
  // The drawer reacts to the event at once, without a frame in between. The view is fetched from
  // the drawer again afterwards, because the rows taken above belong to the state before the
  // rebuild.
  GlobalEventDispatcher::Instance().dispatchEventWith(PlayerModel::UPDATE);
  EXPECT_FALSE(drawer->isOpen());
  EXPECT_FALSE(drawer->questButton()->hasBlink());
  EXPECT_EQ(drawer->questView()->rows().size(), 1u);
  drawer->dispose();
}

TEST_F(ScreenPieces, FriendsDrawerWithoutFriendsSaysSoAndItsSearchBlinks) {
  // This player has no friends but an open quest to make one. The second player below is the
  // opposite, with two friends and no quest, so both the search and the drawer's button must stop
  // blinking.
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
  // The button carries the friend's id as a std::string inside a std::any, and any_cast throws for
  // any other type. The buttons keep the order of the friends list, so index 1 is "f2".
  EXPECT_EQ(std::any_cast<std::string>(withFriends->listView()->buttons()[1]->data()), "f2");
  EXPECT_FALSE(withFriends->listView()->search()->button()->hasBlink());
  EXPECT_FALSE(withFriends->showButton()->hasBlink());
  withFriends->dispose();
}

TEST_F(ScreenPieces, ChatRowsColourTheWriterAndOnlyOthersRowsOpenAPage) {
  // The single friend f1 is what separates the three senders: "me" is the player, "f1" is in the
  // list and "x9" is in neither place.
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
    // The name "n" is the same in all cases, so colour and page can depend only on the sender's
    // id.
    row.initForChatMessage(ChatMessage(nlohmann::json{
        {"_id", "m"}, {"senderid", c.sender}, {"sendername", "n"}, {"message", "hi"}, {"ts", 0}, {"level", 3}}));
    EXPECT_EQ(row.nameText()->format().color, c.color) << c.sender;
    // A row keeps a sender id only if it can open a page, so the own row has none.
    EXPECT_EQ(row.senderId().has_value(), c.opens) << c.sender;
    EXPECT_EQ(row.messageText()->text(), "hi");
    row.dispose();
  }
}

// A finished quest's claim button and its glow, through a whole pulse of
// the glow: the glow is the button's own shape on the button, and neither
// covers the quest's title nor the next quest's title below it.
TEST_F(ScreenPieces, TheClaimButtonAndItsGlowStayBetweenTheTitlesOfItsRow) {
  player(nlohmann::json::array({quest("win_races", 0, 3), quest("collect_income", 0, 1)}),
         nlohmann::json::array({quest("make_a_friend", 1, 1)}), nlohmann::json::array());
  auto drawer = SlideInPanel::make<QuestPanel>();
  drawer->init();
  // This has to happen before any row is taken. A rebuild after that would leave the test
  // measuring rows that are no longer in the drawer.
  advanceMs(100, 16);  // the new player model's announcement builds the drawer again
  const auto& rows = drawer->questView()->rows();
  ASSERT_EQ(rows.size(), 3u);
  const auto claimRow = rows[2];  // at the top
  const auto below = rows[1];
  // The view's address is kept to recognise a rebuild: the loop stops the test if the drawer holds
  // another view, since the claim button would then be a stale one.
  const auto* view = drawer->questView().get();
  ASSERT_TRUE(claimRow->claimButton());
  KButton& claim = *claimRow->claimButton();
  ASSERT_TRUE(claim.hasBlink());
  ASSERT_TRUE(claim.blinkImage());
  // The bounds are taken without a parent to relate to, so that titles, button and glow can be
  // compared with the row's corners from localToGlobal.
  const auto box = [](const platform::DisplayObject& o) { return o.getBounds(nullptr); };
  // Each counter grows by at most one per frame, as a true condition adds 1. The loop therefore
  // runs to its end, and a failure tells how many frames were affected.
  int frames = 0, buttonOverTitles = 0, offButton = 0, overTitles = 0, outOfRow = 0;
  // At 16 ms a frame, 75 frames cover 1200 ms, so a whole pulse is seen whatever phase it starts
  // in.
  for (; frames < 75; ++frames) {  // a pulse is 1 s
    ASSERT_EQ(drawer->questView().get(), view) << "the drawer was built again at frame " << frames;
    const platform::Point rowTop = claimRow->localToGlobal({0, 0}),
                          rowEnd = claimRow->localToGlobal({claimRow->width(), claimRow->height()});
    const platform::Rectangle ownTitle = box(*claimRow->text()), nextTitle = box(*below->text());
    // The glow changes its size while it pulses, so its width is not compared with the button's.
    // Only the centre, within half a pixel, and the ratio of width to height, within 0.01, have to
    // agree.
    const platform::Rectangle face = box(*claim.face()), glow = box(*claim.blinkImage());
    buttonOverTitles += !face.intersection(nextTitle).isEmpty() || !face.intersection(ownTitle).isEmpty();
    // Centred on the face with the face's proportions.
    offButton += std::abs((glow.x + glow.width / 2) - (face.x + face.width / 2)) > 0.5f ||
                 std::abs((glow.y + glow.height / 2) - (face.y + face.height / 2)) > 0.5f ||
                 std::abs(glow.width / glow.height - face.width / face.height) > 0.01f;
    overTitles += !glow.intersection(ownTitle).isEmpty() || !glow.intersection(nextTitle).isEmpty();
    // The glow may be larger than the button but has to stay within the top and bottom of its row,
    // with half a pixel allowed for rounding.
    outOfRow += glow.top() < rowTop.y - 0.5f || glow.bottom() > rowEnd.y + 0.5f;
    advanceMs(16, 16);
  }
  EXPECT_EQ(buttonOverTitles, 0) << "frames with the claim button over a quest's title, of " << frames;
  EXPECT_EQ(offButton, 0) << "frames with the glow off its button, of " << frames;
  EXPECT_EQ(overTitles, 0) << "frames with the glow over a quest's title";
  EXPECT_EQ(outOfRow, 0) << "frames with the glow above or below its row";
  drawer->dispose();
}
