/*
 * Runs the connection popup against a scripted local server and follows its cycle: wait three
 * seconds, ping, then wait again on failure or close on an answer. Two clocks are involved:
 * advanceMs moves the popup's timer, while the ping itself takes real time and is awaited with
 * awaitPing. An answer calls the retry callback and closing with the back key calls the give-up
 * callback; the tests count both to show that only one of them fires.
 */
#include <atomic>

#include "support/Pump.h"
#include "../serverapi/ScriptedServer.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "serverapi/ServerAPI.h"
#include "support/ScreensFixture.h"
#include "ui/animation/MechanicFace.h"
#include "ui/popup/ConnectionPopup.h"
#include "ui/popup/KPopup.h"

using testsupport::pumpUntil;

using screenstest::ScreensTest;

namespace {
// The popup against a loopback server whose "/ping" fails until told to answer.
class ConnectionPopupTest : public ScreensTest {
 protected:
  // The order matters: the server's address goes into the client, and the client is in place
  // before the popup that pings through it.
  void SetUp() override {
    ScreensTest::SetUp();
    server.on("/ping", [this](const ScriptedServer::Seen&, int) {
      return up ? ScriptedServer::Reply{200, R"({"ts": 1})"} : ScriptedServer::Reply{503, "{}"};
    });
    ServerAPI::destroyInstance();
    ServerAPI::init(server.base(), "", 3, 0, 15000);  // one try per ping
    popup = std::make_shared<ConnectionPopup>([this] { ++retries; }, [this] { ++giveUps; });
  }
  void TearDown() override {
    // The popup goes before the client it uses.
    popup.reset();
    ServerAPI::destroyInstance();
    ScreensTest::TearDown();
  }
  // Waits (real time) for the ping in flight to come back.
  void awaitPing() {
    // A failed assertion here ends only this helper, not the calling test.
    ASSERT_TRUE(pumpUntil([this] { return !popup->isPinging(); }));
  }
  int pings() const { return server.count("/ping"); }

  ScriptedServer server;
  // Atomic because the server's handler reads it while the test changes it.
  std::atomic<bool> up{false};
  std::shared_ptr<ConnectionPopup> popup;
  int retries = 0, giveUps = 0;
};
}  // namespace

TEST_F(ConnectionPopupTest, PingsEveryThreeSecondsAndClosesOnAnAnswer) {
  layers->showPopup(popup);
  EXPECT_FALSE(popup->description()->text().empty());
  EXPECT_EQ(popup->closeButton(), nullptr);
  EXPECT_TRUE(popup->buttons().empty());

  // Stepping 2999 ms and then 1 ms pins the ping to exactly the 3000th millisecond.
  advanceMs(2999, 1);
  EXPECT_FALSE(popup->isPinging());
  EXPECT_EQ(pings(), 0);
  advanceMs(1);
  EXPECT_TRUE(popup->isPinging());
  EXPECT_FALSE(popup->isWaiting()) << "no timer while the ping is out";
  awaitPing();
  EXPECT_EQ(pings(), 1);
  EXPECT_TRUE(popup->isWaiting()) << "a failed ping waits again";

  advanceMs(2999, 1);
  EXPECT_EQ(pings(), 1);
  // Set before the last millisecond, so the second ping already gets the 200 reply.
  up = true;
  advanceMs(1);
  awaitPing();
  EXPECT_EQ(pings(), 2);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(giveUps, 0);
  EXPECT_TRUE(popup->isDisposed());
  EXPECT_FALSE(layers->isShowingPopup());

  // Long enough for two more intervals of three seconds, had the timer survived.
  advanceMs(7000, 10);
  EXPECT_EQ(pings(), 2) << "no pinging after the close";
}

TEST_F(ConnectionPopupTest, BackKeyCloseGivesTheRequestUp) {
  layers->showPopup(popup);
  advanceMs(3000, 10);
  awaitPing();
  pressBackKey();
  EXPECT_FALSE(layers->isShowingPopup());
  EXPECT_EQ(giveUps, 1);
  // The server would answer now, so a ping left running after the close would show up as a retry.
  up = true;
  advanceMs(7000, 10);
  EXPECT_EQ(pings(), 1);
  EXPECT_EQ(retries, 0);
}

TEST_F(ConnectionPopupTest, AnswerWhileQueuedClosesItWhenItShows) {
  auto front = std::make_shared<KPopup>("other");
  layers->showPopup(front);
  layers->showPopup(popup);
  ASSERT_EQ(layers->currentPopup(), front);
  // The popup is still behind the other one, yet its timer already runs.
  up = true;
  advanceMs(3000, 10);
  awaitPing();
  EXPECT_EQ(retries, 1) << "the request goes on at once";
  EXPECT_FALSE(popup->isDisposed());
  layers->closeCurrentPopup();
  EXPECT_EQ(layers->currentPopup(), popup);
  advanceMs(20);
  EXPECT_TRUE(popup->isDisposed()) << "it closed as soon as it showed";
  EXPECT_FALSE(layers->isShowingPopup());
  EXPECT_EQ(layers->queuedPopupCount(), 0u);
  EXPECT_EQ(giveUps, 0);
}

TEST_F(ConnectionPopupTest, MechanicFaceBesideTheTextGoesBackToItsPool) {
  auto face = popup->face();
  ASSERT_NE(face, nullptr);
  ObjectPool* pool = ObjectPoolProvider::Instance().getPool(ObjectPoolID::MECHANIC_FACE);
  ASSERT_NE(pool, nullptr);
  // Taken while the popup still holds its face, so the dispose must raise it by exactly one.
  const int freeBefore = pool->freeCount();
  const float w = popup->popupWidth(), h = popup->popupHeight();
  EXPECT_LE(face->width(), 0.33f * w + 1e-3f);
  EXPECT_LE(face->height(), 0.7f * h + 1e-3f);
  EXPECT_FLOAT_EQ(face->x(), 0);
  EXPECT_NEAR(face->y() + face->height() / 2, h / 2, 1e-3);
  const auto& text = popup->description();
  EXPECT_NEAR(text->x(), face->width(), 1e-3);
  // The text gets what the face leaves, less 26 units of margin.
  EXPECT_NEAR(text->width(), w - face->width() - 26, 1);
  EXPECT_NEAR(text->y() + text->height() / 2, h / 2, 1);
  popup->dispose();
  EXPECT_EQ(face->parent(), nullptr);
  EXPECT_EQ(pool->freeCount(), freeBefore + 1);
}
