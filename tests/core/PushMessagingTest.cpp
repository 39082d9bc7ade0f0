// The phones' services behind our interfaces. Push messages through the device's push service: queued from the launch
// payload and from messages, one taken per call, only "boost" shown; the
// availability code decides analytics; the iPhone starts messages at level 4.
// The Android game service: its start result, sign-in events and achievements.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/utils/LocalDatabase.h"
#include "firebase/FirebaseAndroidImpl.h"
#include "firebase/FirebaseIOSImpl.h"
#include "gameservice/GameServiceContext.h"
#include "gameservice/GooglePlayImpl.h"
#include "model/PlayerModel.h"

namespace {
// Keeps the callbacks it is given instead of calling them, so a test decides when the availability
// code or a message arrives. core and launch are set by the test, the counters and lists are read
// by it.
struct FakePush : platform::services::PushMessagingService {
  bool core = true;
  std::optional<platform::services::PushPayload> launch;
  std::function<void(int)> check;
  std::function<void(const platform::services::PushPayload&)> onMessage;
  int messagingStarts = 0, analyticsStarts = 0;
  std::vector<std::string> events, crashes;
  bool startCore() override { return core; }
  std::optional<platform::services::PushPayload> payloadFromLaunchArguments(const std::vector<std::string>&) override {
    // The arguments are ignored: whatever the test put into launch counts as the payload.
    return launch;
  }
  void checkAvailability(std::function<void(int)> done) override { check = std::move(done); }
  void startMessaging(std::function<void()>, std::function<void(const platform::services::PushPayload&)> m) override {
    ++messagingStarts;
    // The first callback is dropped, so onMessage is set exactly when messaging was started, which
    // tests use as a sign of the start.
    onMessage = std::move(m);
  }
  std::optional<std::string> token() const override { return "tok"; }
  void startAnalytics() override { ++analyticsStarts; }
  void logEvent(const std::string& name, const std::map<std::string, std::string>&) override { events.push_back(name); }
  void reportCrash(const std::string& text) override { crashes.push_back(text); }
};

std::string boost(const std::string& title) {
  // A payload value is itself JSON text, hence the dump to a string.
  return nlohmann::json{{"type", "boost"}, {"title", title}, {"description", "d"}, {"targetplayerid", "p1"}}.dump();
}

// As on an Android device: the availability code arrives later.
struct AndroidImpl : FirebaseAndroidImpl {
  using FirebaseAndroidImpl::FirebaseAndroidImpl;
  bool isAndroid() const override { return true; }
};

struct PushTest : ::testing::Test {
  PushTest() {
    // showBoost is static and the lambda holds this, so the destructor has to clear it or a later
    // call would reach a destroyed fixture. A message without a title is recorded as an empty
    // text.
    FirebaseAndroidImpl::showBoost = [this](const FCMMessage& m) { shown.push_back(m.title().value_or("")); };
  }
  ~PushTest() override { FirebaseAndroidImpl::showBoost = nullptr; }
  std::shared_ptr<FakePush> push = std::make_shared<FakePush>();
  std::vector<std::string> shown;
};
}  // namespace

TEST_F(PushTest, LaunchPayloadQueuesEveryMessageAndEachCallShowsOne) {
  push->launch = platform::services::PushPayload{{"a", boost("first")}, {"b", boost("second")}, {"c", "not json"}};
  FirebaseAndroidImpl impl(push);
  bool done = false;
  const std::vector<std::string> args{"--x"};
  impl.init([&] { done = true; }, &args);
  EXPECT_TRUE(done);  // not waiting for the availability check
  // Three entries came in, but "not json" cannot be read as a message and never enters the queue.
  EXPECT_EQ(impl.pendingMessages(), 2u);
  impl.showNextMessage();
  EXPECT_EQ(shown, (std::vector<std::string>{"first"}));
  impl.showNextMessage();
  impl.showNextMessage();  // empty queue: nothing
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PushTest, OtherTypesAreTakenAndDroppedAndMessagesAnnounceOnce) {
  FirebaseAndroidImpl impl(push);
  impl.init(nullptr, nullptr);
  // Code 0 means success and starts messaging, which hands over the message callback checked next.
  impl.onCheckFirebaseMessagingResult(0);
  ASSERT_TRUE(push->onMessage);
  int announced = 0;
  GlobalEventDispatcher::Instance().addEventListener("fcm_message", this, [&](platform::Event&) { ++announced; });
  // One payload with two messages: both are queued, but the event goes out once per payload, so a
  // listener must not take one event for one message.
  push->onMessage({{"x", nlohmann::json{{"type", "news"}}.dump()}, {"y", boost("b")}});
  GlobalEventDispatcher::Instance().removeEventListener("fcm_message", this);
  EXPECT_EQ(announced, 1);
  // A call uses up one message whether or not it is shown, so "news" costs this call and "b" needs
  // another.
  impl.showNextMessage();  // the "news" one goes
  EXPECT_TRUE(shown.empty());
  impl.showNextMessage();
  EXPECT_EQ(shown, (std::vector<std::string>{"b"}));
}

TEST_F(PushTest, WithoutSuccessNoAnalyticsNoTokenButCrashesStillGoOut) {
  AndroidImpl impl(push);
  impl.init(nullptr, nullptr);
  // With isAndroid true, init passes a callback to checkAvailability and waits, so the test can
  // choose the code itself.
  ASSERT_TRUE(push->check);
  push->check(2);
  // The fake always has the token "tok"; the empty result shows that the implementation holds it
  // back after a code other than 0.
  EXPECT_FALSE(impl.token().has_value());
  impl.onResume();
  impl.logShopOpened();
  EXPECT_TRUE(push->events.empty());
  // Crash reports do not depend on the availability code, unlike the two events before.
  impl.logCrash("boom");
  EXPECT_EQ(push->crashes, (std::vector<std::string>{"boom"}));
  // A later success switches the same object on: the token appears and events pass from here. The
  // earlier resume and shop events are not made up for, as the list below shows.
  impl.onCheckFirebaseMessagingResult(0);
  EXPECT_EQ(impl.token(), std::optional<std::string>("tok"));
  impl.onResume();
  impl.logTutorialFinished("buytrackpart");
  EXPECT_EQ(push->events, (std::vector<std::string>{"app_open", "tutorial_complete"}));
}

TEST_F(PushTest, IPhoneStartsMessagesFromLevelFourAndRemembersIt) {
  // The database must hold no "FCM_INIT" at the start, or messaging would begin at level 3
  // already.
  LocalDatabase::destroyForTests();
  LocalDatabase::init();
  ApplicationContext::destroyForTests();
  ApplicationContext::init(nullptr, 60);
  ApplicationContext::Instance()->setPlayerModel(
      std::make_shared<PlayerModel>(nlohmann::json{{"_id", "p"}, {"level", 3}}));
  {
    // The inner block ends this object before the second one is made, so the second messaging
    // start belongs to the new object.
    FirebaseIOSImpl impl(push);
    impl.init(nullptr, nullptr);  // the check succeeds at once off Android
    EXPECT_EQ(push->messagingStarts, 0);
    EXPECT_EQ(push->analyticsStarts, 1);  // analytics whatever the level
    ApplicationContext::Instance()->setPlayerModel(
        std::make_shared<PlayerModel>(nlohmann::json{{"_id", "p"}, {"level", 4}}));
    // The new model is set first and the event sent after it, because the level is looked at again
    // on UPDATE.
    GlobalEventDispatcher::Instance().dispatchEventWith(PlayerModel::UPDATE);
    EXPECT_EQ(push->messagingStarts, 1);
    EXPECT_EQ(LocalDatabase::Instance()->getValue("FCM_INIT"), "yes");
  }
  ApplicationContext::Instance()->setPlayerModel(
      std::make_shared<PlayerModel>(nlohmann::json{{"_id", "p"}, {"level", 1}}));
  FirebaseIOSImpl again(push);
  again.init(nullptr, nullptr);
  EXPECT_EQ(push->messagingStarts, 2);  // stored "yes": at the start, whatever the level
  ApplicationContext::destroyForTests();
  LocalDatabase::destroyForTests();
}

// ---- the game service on Android ----

namespace {
// Stands in for the sign-in client and acts on nothing by itself: start keeps its callback and
// signIn just counts. A test sets signedIn and calls the listener on its own. Calls are kept as
// text, so one comparison covers their order and arguments.
struct FakeGames : platform::services::GameServicesClient {
  std::function<void(int)> started;
  Listener listener;
  bool signedIn = false;
  int signIns = 0;
  std::vector<std::string> calls;
  void start(std::function<void(int)> done) override { started = std::move(done); }
  void setListener(Listener l) override { listener = std::move(l); }
  void signIn() override { ++signIns; }
  // Signing out changes the flag without telling the listener and leaves no entry in calls.
  void signOut() override { signedIn = false; }
  bool isSignedIn() const override { return signedIn; }
  void unlockAchievement(const std::string& id) override { calls.push_back("unlock " + id); }
  void incrementAchievement(const std::string& id, int v) override {
    calls.push_back("inc " + id + " " + std::to_string(v));
  }
  void submitScore(const std::string& board, int score) override {
    calls.push_back("score " + board + " " + std::to_string(score));
  }
  void showAchievements() override { calls.push_back("achievements"); }
  void showLeaderboard(const std::string& board) override { calls.push_back("board " + board); }
};
}  // namespace

TEST(GooglePlayTest, AFailedStartLeavesTheServiceOffAndTheStartUpGoesOn) {
  auto games = std::make_shared<FakeGames>();
  GooglePlayImpl gp(games);
  bool done = false;
  gp.init([&] { done = true; });
  // Any waiting start-up code still gets its done call after a failing code; the failure shows in
  // hadErrorOnInit and the text key instead.
  games->started(1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(gp.hadErrorOnInit());
  EXPECT_EQ(gp.initResultLoca(), "SERVICE_MISSING");
  int updates = 0;
  GlobalEventDispatcher::Instance().addEventListener(GameServiceContext::UPDATE, &updates,
                                                     [&](platform::Event&) { ++updates; });
  // With the service off, connect still sends one UPDATE so that listeners can react, but never
  // reaches signIn.
  gp.connect();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(games->signIns, 0);
  gp.unlockAchievement("x");
  EXPECT_TRUE(games->calls.empty());
  GlobalEventDispatcher::Instance().removeEventListener(GameServiceContext::UPDATE, &updates);
}

TEST(GooglePlayTest, ASignInAnnouncesUpdateThenLoggedInAndOpensTheAchievements) {
  auto games = std::make_shared<FakeGames>();
  GooglePlayImpl gp(games);
  gp.init(nullptr);
  games->started(0);
  std::vector<std::string> order;
  // Both listeners write into one list, so it shows which event came first. e is captured by value
  // because it changes with each turn of the loop.
  for (const char* e : {GameServiceContext::UPDATE, GameServiceContext::LOGGED_IN})
    GlobalEventDispatcher::Instance().addEventListener(e, &order,
                                                       [&order, e](platform::Event&) { order.push_back(e); });
  // This unlock is dropped and not kept for later: it is missing from the calls compared at the
  // end.
  gp.unlockAchievement("before");  // nobody signed in yet
  gp.connect();
  EXPECT_EQ(games->signIns, 1);
  games->signedIn = true;
  games->listener.onSignedIn("g1");
  EXPECT_EQ(order, (std::vector<std::string>{"gsc_update", "gsc_loggedin"}));
  EXPECT_EQ(gp.playerId(), std::optional<std::string>("g1"));
  gp.incrementAchievement("friendly", 1);
  // The caller names no board; "stars" is filled in by the implementation.
  gp.setLeaderboardScore(7);
  gp.disconnect();
  EXPECT_EQ(gp.playerId(), std::optional<std::string>("g1"));  // kept after a sign-out
  EXPECT_EQ(games->calls, (std::vector<std::string>{"inc friendly 1", "score stars 7"}));
  // The listeners refer to the local list, and the dispatcher outlives this test, so they must go
  // before the list does.
  for (const char* e : {GameServiceContext::UPDATE, GameServiceContext::LOGGED_IN})
    GlobalEventDispatcher::Instance().removeEventListener(e, &order);
}
