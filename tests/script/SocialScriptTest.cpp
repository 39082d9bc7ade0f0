// The social drawers played by script against the real local server: two
// players chat in turn and each sees the other's message once; a player is found by
// name, befriended and dropped, the friend quest is claimed and paid once;
// going to the background plans the reminders; a German device's log names
// the German texts it uses.
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "Database.h"
#include "support/ScriptFixture.h"
#include "platform/display/ImageFile.h"

namespace {
// The server's record of the one human player (the seeded players are computers).
nlohmann::json humanRecord(const std::filesystem::path& dataDir) {
  devserver::Database db((dataDir / "kestrun.sqlite").string(), false, true);
  devserver::Statement s(db, "SELECT doc FROM players WHERE computer = 0");
  if (!s.step()) return nullptr;
  return nlohmann::json::parse(s.text(0));
}
int chatRows(const std::filesystem::path& dataDir, const std::string& text) {
  devserver::Database db((dataDir / "kestrun.sqlite").string(), false, true);
  devserver::Statement s(db, "SELECT COUNT(*) FROM chat WHERE message = ?");
  s.bind(1, text);
  s.step();
  return static_cast<int>(s.integer(0));
}
std::string writeChat(const std::string& text) {
  // Enter sends the message and closes the popup: it goes out once.
  return "tap show_chat 5000\n"
         "wait 500\n"
         "tap chat.write 5000\n"
         "wait 600\n"
         "type " +
         text +
         "\n"
         "key 13 down\n"
         "key 13 up\n";
}
// The share of pixels in a window region (fractions of the picture) that pass.
double share(const std::string& png, double x0, double y0, double x1, double y1, bool (*pass)(const std::uint8_t*)) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  std::string error;
  if (!platform::readImageFile(png, w, h, px, error)) return -1;
  int n = 0, hit = 0;
  for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
    for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
      ++n;
      hit += pass(&px[(static_cast<std::size_t>(y) * w + x) * 4]);
    }
  return n ? static_cast<double>(hit) / n : 0;
}
bool yellow(const std::uint8_t* p) { return p[0] > 180 && p[1] > 150 && p[2] < 110; }
bool green(const std::uint8_t* p) { return p[1] > 180 && p[0] < 120 && p[2] < 120; }
}  // namespace

using SocialScript = ScriptFixture;

TEST_F(SocialScript, TheChatDrawerShowsTheOwnMessageAsAYellowRowWithAGreenName) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  const std::string png = (root / "chat.png").string();
  const Run run =
      play("chatshot.txt",
           "state MainState 60000\nwait 1500\n" + writeChat("a picture") + "wait 1500\nscreenshot " + png + "\nquit\n",
           true);
  if (run.rc == 2 || has(run.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  // The drawer covers the left half: its first row under the headline is yellow
  // with the writer's name in green; the right half stays the dark menu.
  EXPECT_GT(share(png, 0.05, 0.28, 0.48, 0.44, yellow), 0.5);
  EXPECT_GT(share(png, 0.05, 0.28, 0.48, 0.36, green), 0.002);
  EXPECT_LT(share(png, 0.6, 0.3, 0.85, 0.8, yellow), 0.01);
}

// A writes and leaves; B comes, finds A's message among the last two days'
// and answers; A comes back and finds B's. Each game polls for several
// seconds with the drawer open, and each message shows once in each game.
TEST_F(SocialScript, TwoPlayersChatAndEachSeesTheOthersMessageOnce) {
  startServer();
  const std::string polls = "wait 9000\nquit\n";
  const Run a = play("a.txt", "state MainState 60000\nwait 1500\n" + writeChat("hello from A") + polls);
  const Run b = play("b.txt", "state MainState 60000\nwait 1500\n" + writeChat("hello from B") + polls);
  const Run again = play("a.txt", "state MainState 60000\nwait 1500\ntap show_chat 5000\n" + polls);
  for (const Run* r : {&a, &b, &again}) ASSERT_EQ(r->rc, 0) << r->log;
  EXPECT_EQ(chatRows(root / "server", "hello from A"), 1);
  EXPECT_EQ(chatRows(root / "server", "hello from B"), 1);
  EXPECT_EQ(count(a.log, "/sendchatmessage"), 1);
  EXPECT_EQ(count(a.log, ": hello from A"), 1) << a.log;
  EXPECT_EQ(count(b.log, "/sendchatmessage"), 1);
  EXPECT_EQ(count(b.log, ": hello from A"), 1) << b.log;
  EXPECT_EQ(count(b.log, ": hello from B"), 1) << b.log;
  EXPECT_EQ(count(again.log, "/sendchatmessage"), 0);
  EXPECT_EQ(count(again.log, ": hello from A"), 1) << again.log;
  EXPECT_EQ(count(again.log, ": hello from B"), 1) << again.log;
}

TEST_F(SocialScript, AFriendFoundByNameAddedAndRemovedThenTheQuestPaidOnce) {
  startServer();
  const std::string script =
      "state MainState 60000\n"
      "wait 1500\n"
      "tap show_friends 5000\n"
      "wait 500\n"
      "tap friends.search 5000\n"
      "wait 600\n"
      "type Rusty\n"
      "tap input.ok 3000\n"
      "tap playerlist.0 8000\n"
      "state PlayerInfoState 10000\n"
      "wait 800\n"
      "tap friendstate 5000\n"
      "event friendstate\n"
      "wait 1500\n"
      "tap backbutton 5000\n"
      "state MainState 10000\n"
      "wait 1000\n"
      "tap show_quest 5000\n"
      "wait 500\n"
      "tap quest.claim.0 5000\n"
      "wait 2500\n"
      "key 16777238 down       # the back key closes the reward popup\n"
      "key 16777238 up\n"
      "wait 800\n"
      "tap show_friends 5000   # still a friend here\n"
      "wait 500\n"
      "tap friend.0 5000\n"
      "state PlayerInfoState 10000\n"
      "wait 800\n"
      "tap friendstate 5000\n"
      "wait 1500\n"
      "quit\n";
  const nlohmann::json before = [&] {
    // A first run registers the player and gives the start record.
    const Run first = play("register.txt", "state MainState 60000\nquit\n");
    EXPECT_EQ(first.rc, 0) << first.log;
    return humanRecord(root / "server");
  }();
  ASSERT_TRUE(before.is_object());
  // The same storage folder as the first run: the same player.
  std::filesystem::rename(root / "register.txt.client", root / "friends.txt.client");
  const Run run = play("friends.txt", script);
  ASSERT_EQ(run.rc, 0) << run.log;
  EXPECT_EQ(count(run.log, "/findplayer"), 1);
  EXPECT_EQ(count(run.log, "/addfriend"), 1);
  EXPECT_EQ(count(run.log, "/claimquest"), 1);
  EXPECT_EQ(count(run.log, "/removefriend"), 1);
  const nlohmann::json after = humanRecord(root / "server");
  ASSERT_TRUE(after.is_object());
  EXPECT_TRUE(after["friendids"].empty()) << after.dump();
  EXPECT_TRUE(after["unclaimedQuests"].empty()) << after.dump();
  // The friend quest's reward, paid once.
  const auto a0 = before["resources"]["currencyA"].get<double>(), a1 = after["resources"]["currencyA"].get<double>();
  const auto p0 = before["resources"]["premium"].get<double>(), p1 = after["resources"]["premium"].get<double>();
  EXPECT_GT(a1 + p1, a0 + p0);
  bool seen = false;
  for (const auto& q : after["openQuests"]) seen = seen || q["id"] == "make_a_friend";
  EXPECT_FALSE(seen) << "the claimed quest came back";
}

TEST_F(SocialScript, GoingToTheBackgroundPlansTheRemindersWithTheirDelays) {
  startServer();
  const Run run =
      play("suspend.txt", "state MainState 60000\nwait 500\nsuspend\nwait 300\nresume\nsuspend\nwait 300\nquit\n");
  ASSERT_EQ(run.rc, 0) << run.log;
  // A new player (level 1): only the day-1 and day-3 reminders, once per suspension.
  EXPECT_EQ(count(run.log, "reminder planned: notification.retentiond1.body after 86400 s"), 2) << run.log;
  EXPECT_EQ(count(run.log, "reminder planned: notification.retentiond3.body after 259200 s"), 2);
  EXPECT_EQ(count(run.log, "reminder planned: notification.collecttrack"), 0);
  EXPECT_EQ(count(run.log, "reminder planned: notification.carready"), 0);
  EXPECT_GE(count(run.log, "reminders: cancelled all of NOTIFICATION_CODE_LRACE"), 3);  // start and each suspension
}

TEST_F(SocialScript, AGermanDeviceReadsTheGermanTextsAndTheLogSaysJustThat) {
  startServer();
  // The game takes the device language from the locale, as on a German desktop.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  const Run run = play("german.txt", "state MainState 60000\nquit\n");
  unsetenv("LC_ALL");
  ASSERT_EQ(run.rc, 0) << run.log;
  EXPECT_EQ(count(run.log, "localisation: language de, texts from loca/de/lang.json"), 1) << run.log;
  EXPECT_FALSE(has(run.log, "could not find language")) << run.log;
  EXPECT_FALSE(has(run.log, "not a plain language code")) << run.log;
  EXPECT_FALSE(has(run.log, "raw texts")) << run.log;
}
