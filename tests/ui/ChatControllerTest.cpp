// The chat's merge, unread marker, poll start and row age texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/ChatController.h"
#include "core/GlobalEventDispatcher.h"
#include "core/utils/LocalDatabase.h"
#include "ui/chat/ChatMessageView.h"

namespace {
// Sender id and name are made from the id, so "a" comes from "pa", called "na". There is no
// "level", which lets a test see its default.
nlohmann::json msg(const std::string& id, double ts, const std::string& text = "hi") {
  return {{"_id", id}, {"senderid", "p" + id}, {"sendername", "n" + id}, {"message", text}, {"ts", ts}};
}
// The doubled braces make an object with one key; nlohmann reads a list of pairs that start with a
// string as an object.
nlohmann::json reply(const std::vector<nlohmann::json>& list) { return {{"messages", list}}; }

// Each test starts with a fresh database, so a last seen id from an earlier one cannot leak in.
// The dispatcher outlives the fixture, so the listener has to be removed or it would call into a
// destroyed object.
class ChatControllerTest : public ::testing::Test {
 protected:
  ChatControllerTest() {
    LocalDatabase::destroyForTests();
    LocalDatabase::init();
    GlobalEventDispatcher::Instance().addEventListener(ChatController::UPDATE, this,
                                                       [this](platform::Event&) { ++updates; });
  }
  ~ChatControllerTest() override {
    GlobalEventDispatcher::Instance().removeEventListener(ChatController::UPDATE, this);
    LocalDatabase::destroyForTests();
  }
  // As a member, chat is built before the constructor's body opens the fresh database and
  // destroyed after the destructor's body has closed it.
  ChatController chat;
  int updates = 0;
};
}  // namespace

TEST_F(ChatControllerTest, RepeatsAreMergedOnceNewestFirstAndEveryReplyAnnounces) {
  chat.merge(reply({msg("a", 10), msg("b", 30)}));
  // Only "c" is new here; its time of 20 puts it between 30 and 10, whatever its place in the
  // reply.
  chat.merge(reply({msg("b", 30), msg("c", 20), msg("a", 10)}));
  ASSERT_EQ(chat.chatMessages().size(), 3u);
  EXPECT_EQ(chat.chatMessages()[0].id(), "b");
  EXPECT_EQ(chat.chatMessages()[1].id(), "c");
  EXPECT_EQ(chat.chatMessages()[2].id(), "a");
  EXPECT_EQ(updates, 2);
  chat.merge(nlohmann::json{{"other", 1}});  // no "messages": nothing, not even the event
  chat.merge(reply({nlohmann::json{{"message", "no id"}}, 5, msg("d", 5)}));  // unusable entries are skipped
  EXPECT_EQ(chat.chatMessages().size(), 4u);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(chat.chatMessages()[0].senderLevel(), 0);  // "level" missing
}

TEST_F(ChatControllerTest, AFirstLoadOf150KeepsThe100Newest) {
  std::vector<nlohmann::json> list;
  // The times rise with the index, so the list arrives oldest first and the 100 to keep are m50 to
  // m149. Cutting before sorting would keep the wrong end.
  for (int i = 0; i < 150; ++i) list.push_back(msg("m" + std::to_string(i), i));
  chat.merge(reply(list));
  ASSERT_EQ(chat.chatMessages().size(), ChatController::MAX_MESSAGES);
  EXPECT_EQ(chat.chatMessages().front().id(), "m149");
  EXPECT_EQ(chat.chatMessages().back().id(), "m50");
}

TEST_F(ChatControllerTest, UnreadUntilSeenAndAgainAfterANewerMessage) {
  EXPECT_FALSE(chat.hasUnreadMessage());  // an empty chat is never unread
  chat.setLastSeenMessageId();
  // Marking an empty chat as seen stores nothing, not an empty id.
  EXPECT_FALSE(LocalDatabase::Instance()->findValue(ChatController::LAST_SEEN_ID).has_value());
  chat.merge(reply({msg("a", 10)}));
  EXPECT_TRUE(chat.hasUnreadMessage());
  chat.setLastSeenMessageId();
  EXPECT_FALSE(chat.hasUnreadMessage());
  EXPECT_EQ(LocalDatabase::Instance()->getValue(ChatController::LAST_SEEN_ID), "a");
  // The stored id is still "a" while the newest message is now "b", and that difference is what
  // makes the chat unread.
  chat.merge(reply({msg("b", 11)}));
  EXPECT_TRUE(chat.hasUnreadMessage());
}

TEST_F(ChatControllerTest, APollAsksFromTheNewestHeldMessageSoNothingBetweenPollsIsMissed) {
  EXPECT_DOUBLE_EQ(chat.startTime(1000, 0), 1000);  // nothing held: now
  // The offset is in seconds: 172800 is two days.
  EXPECT_DOUBLE_EQ(chat.startTime(1000, ChatController::FIRST_LOAD_OFFSET), 1000 - 172800);
  chat.merge(reply({msg("a", 400)}));
  EXPECT_DOUBLE_EQ(chat.startTime(1000, 0), 400);  // back in the background for 10 min
  // With the offset given, the held message at 400 no longer decides the start.
  EXPECT_DOUBLE_EQ(chat.startTime(1000, ChatController::FIRST_LOAD_OFFSET), 1000 - 172800);
}

TEST_F(ChatControllerTest, PollTimersSwitchBetweenFastAndSlow) {
  chat.toggleAutoPoll(true, false);
  EXPECT_TRUE(chat.slowPolling());
  EXPECT_FALSE(chat.fastPolling());
  // Turning on one speed has to stop the other, or both timers would poll.
  chat.toggleAutoPoll(true, true);
  EXPECT_TRUE(chat.fastPolling());
  EXPECT_FALSE(chat.slowPolling());
  // Off wins over the second argument, which still asks for fast.
  chat.toggleAutoPoll(false, true);
  EXPECT_FALSE(chat.fastPolling());
  EXPECT_FALSE(chat.slowPolling());
}

TEST(ChatMessageViewAge, KeysAndNumbersAtTheBorders) {
  const struct {
    double age;
    const char* key;
    long long n;
  } cases[] = {{59, "chat.sendtime.sec", 59},  {60, "chat.sendtime.min", 1},     {119, "chat.sendtime.min", 1},
               {120, "chat.sendtime.mins", 2}, {3599, "chat.sendtime.mins", 59}, {3600, "chat.sendtime.hr", 1},
               {7200, "chat.sendtime.hrs", 2}, {-5, "chat.sendtime.sec", 0}};
  for (const auto& c : cases) {
    const auto [key, n] = ChatMessageView::ageText(c.age);
    EXPECT_EQ(key, c.key) << c.age;
    EXPECT_EQ(n, c.n) << c.age;
  }
}
