/*
 * Checks how a queued request ends when its connection keeps failing: while the game runs, a
 * notice holds it back from being given up, and then the back key or an answered ping decides.
 * Tests begin with the server dropping connections, pump until the tries are used up, and then
 * press the key or set down to false. The ServerAPI instance, the give-up handler and the notice
 * switch are global, so set-up puts this test's own in place.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "support/Pump.h"
#include "serverapi/KestrunRequest.h"
#include "serverapi/ServerAPI.h"
#include "support/FlakyServer.h"
#include "support/ShopFixture.h"
#include "ui/popup/GamePopups.h"
#include "ui/popup/ConnectionPopup.h"

using testsupport::pumpUntil;

using shoptest::ShopTest;

namespace {
// Requests against a loopback server that, while down, drops every
// connection unanswered (a transport failure), the pings too.
class ConnectionNoticeTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Drops the instance that is in place, so that the requests below go to this test's server
    // with its own limits.
    ServerAPI::destroyInstance();
    ServerAPI::init(server.base(), "", 3, 1, 0);  // two tries
    KestrunRequest::setGiveUpHandler([this](const std::optional<ServerError>&) { ++giveUps; });
    GamePopups::setConnectionNoticeActive(true);  // the game runs
  }
  void TearDown() override {
    // The handler captures this fixture, so it is cleared before the fixture is destroyed.
    KestrunRequest::setGiveUpHandler(nullptr);
    ServerAPI::destroyInstance();
    ShopTest::TearDown();
  }
  // Null both when no popup shows and when the current one is of another kind, so it can be
  // polled. The layers own the popup; use the pointer only while it shows.
  ConnectionPopup* notice() { return dynamic_cast<ConnectionPopup*>(layers->currentPopup().get()); }

  shoptest::FlakyServer server{R"({"_id": "pRita", "playername": "Rita", "ts": 1})"};
  // Refers to the server's own flag, so it has to be declared after server. It is atomic because
  // the test writes it while the server's thread reads it.
  std::atomic<bool>& down = server.down;
  int giveUps = 0;
};
}  // namespace

TEST_F(ConnectionNoticeTest, BackKeyGivesTheRequestUpAndTheQueueGoesOn) {
  int first = 0, second = 0;
  ServerAPI::Instance()->getMyModel([&](const nlohmann::json&) { ++first; });
  ServerAPI::Instance()->getMyModel([&](const nlohmann::json&) { ++second; });
  ASSERT_TRUE(pumpUntil([&] { return notice() != nullptr; }, 15000)) << "the notice shows after the re-sends";
  EXPECT_EQ(giveUps, 0) << "no server-error switch while the notice shows";
  pressBackKey();
  // Checked without pumping: the key press itself has to give the request up.
  EXPECT_EQ(giveUps, 1) << "closed by the back key: given up the normal way";
  EXPECT_FALSE(layers->isShowingPopup());
  // The server comes back only after the first request was given up, so just the second, still
  // waiting in the queue, can be answered.
  down = false;
  ASSERT_TRUE(pumpUntil([&] { return second == 1; }, 15000)) << "the next request is sent and answered";
  EXPECT_EQ(first, 0);
  EXPECT_EQ(giveUps, 1);
}

TEST_F(ConnectionNoticeTest, AnAnswerToThePingSendsTheRequestAgain) {
  int answered = 0;
  ServerAPI::Instance()->getMyModel([&](const nlohmann::json&) { ++answered; });
  ASSERT_TRUE(pumpUntil([&] { return notice() != nullptr; }, 15000));
  // Taken while the notice shows, so it holds the failed tries already; pings go to another path
  // and do not disturb the comparison.
  const int triesBefore = server.count("/player//get");
  down = false;
  ASSERT_TRUE(pumpUntil([&] { return answered == 1; }, 15000));
  EXPECT_EQ(server.count("/player//get"), triesBefore + 1) << "one fresh try after the ping answered";
  EXPECT_EQ(giveUps, 0);
  EXPECT_FALSE(layers->isShowingPopup());
}

// Outside the running game (the start-up) a lost connection gives up as
// before: the start-up shows its own notice.
TEST_F(ConnectionNoticeTest, StartUpRequestsGiveUpWithoutTheNotice) {
  GamePopups::setConnectionNoticeActive(false);
  int answered = 0;
  ServerAPI::Instance()->getMyModel([&](const nlohmann::json&) { ++answered; });
  // No key is pressed here: with the notice off, the last failed try gives the request up by
  // itself.
  ASSERT_TRUE(pumpUntil([&] { return giveUps == 1; }, 15000));
  EXPECT_FALSE(layers->isShowingPopup());
  EXPECT_EQ(answered, 0);
}

// A request whose caller handles its errors never shows the notice.
TEST_F(ConnectionNoticeTest, RequestsWithTheirOwnErrorHandlingGiveUpAsBefore) {
  int errors = 0;
  ServerAPI::Instance()->getMyModel([](const nlohmann::json&) {});  // queued first, shows the notice
  ASSERT_TRUE(pumpUntil([&] { return notice() != nullptr; }, 15000));
  // Gives up the first request so that the queue moves on to the ping. The notice has just been
  // shown to work, so its absence below comes from the ping's own error callback. The server stays
  // down throughout.
  pressBackKey();
  ServerAPI::Instance()->ping([](const nlohmann::json&) {}, [&](const nlohmann::json&) { ++errors; });
  ASSERT_TRUE(pumpUntil([&] { return errors == 1; }, 15000));
  EXPECT_FALSE(layers->isShowingPopup());
}
