/*
 * Exercises the contexts around outside services: crash and usage reports, the game service link,
 * rewarded videos and local reminders, plus the reading of push messages. Fakes and static hooks
 * take the place of the real services, and many of them write short texts into one list. Comparing
 * that whole list checks the order of calls and also that nothing else happened. Where timers
 * matter, VirtualTime moves the clock by hand. Contexts and hooks are shared by all tests, so
 * whatever refers to a fixture or a local has to be removed before that goes away.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ads/AdContext.h"
#include "ads/SupersonicManager.h"
#include "firebase/FCMMessage.h"
#include "platform/services/RewardedVideoNetwork.h"
#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/platform/ApplicationEvents.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/statemachine/SwitchStateRequestData.h"
#include "firebase/FirebaseContext.h"
#include "firebase/TrackingContext.h"
#include "gameservice/GameServiceContext.h"
#include "helper/Helper.h"
#include "model/PlayerModel.h"
#include "notifications/LocalNotificationContext.h"
#include "platform/services/Services.h"

namespace {

// The context takes ownership of this object, so the log belongs to the test and is reached by
// pointer. It must outlive the context.
struct RecordingFirebase : IFirebaseImpl {
  std::vector<std::string>* log;
  explicit RecordingFirebase(std::vector<std::string>* l) : log(l) {}
  void onSuspend() override { log->push_back("suspend"); }
  void onResume() override { log->push_back("resume"); }
  void init(std::function<void()> done, const std::vector<std::string>* args) override {
    // Writes the number of arguments, so two startup arguments give "init 2" and none give "init
    // 0".
    log->push_back("init " + std::to_string(args ? args->size() : 0));
    // done is called without a check, so whoever starts this fake must pass a callable, if only an
    // empty lambda.
    done();
  }
  void logCrash(const std::string& msg) override { log->push_back("crash " + msg); }
  void logShopOpened() override { log->push_back("shop"); }
  void logTutorialFinished(const std::string& id) override { log->push_back("tutorial " + id); }
  void showNextMessage() override {}
  std::optional<std::string> token() const override { return std::nullopt; }
};

TEST(FirebaseTest, MockStartsAtOnceAndCrashesReachTheReporter) {
  LogCapture capture;
  bool done = false;
  // Starts as true, so a false below can only have been set inside the callback.
  bool instanceDuringInit = true;
  FirebaseContext::init([&] {
    done = true;
    instanceDuringInit = FirebaseContext::Instance() != nullptr;
  });
  EXPECT_TRUE(done);
  // Instance() is still null while the callback runs; start-up code must not use the context from
  // there.
  EXPECT_FALSE(instanceDuringInit);
  EXPECT_FALSE(FirebaseContext::Instance()->token().has_value());

  std::vector<std::string> log;
  // The arguments have to be set before initWith, which passes them on to init.
  FirebaseContext::setStartupArgs({"a", "b"});
  FirebaseContext::initWith(std::make_unique<RecordingFirebase>(&log), [] {});
  // LogCrash first reports and then throws, so the reporter has its entry even though the call
  // never returns normally. The arguments are joined with a comma: "crash broken,7".
  EXPECT_THROW(Logger::LogCrash("broken", 7), LogCrashError);
  TrackingContext::init({});
  ApplicationEvents::Instance().dispatchEventWith(ApplicationEvents::DEACTIVATE);
  ApplicationEvents::Instance().dispatchEventWith(ApplicationEvents::ACTIVATE);
  // Leaves no entry in the log: of the two tutorial ids used here only "buytrackpart" is passed
  // on.
  TrackingContext::Instance()->trackTutorial("startrace3");
  TrackingContext::Instance()->trackTutorial("buytrackpart");
  TrackingContext::Instance()->trackShopOpened();
  EXPECT_EQ(log, (std::vector<std::string>{"init 2", "crash broken,7", "suspend", "resume", "tutorial buytrackpart",
                                           "shop"}));
  // Both contexts go before log does, since the recording object still points to it.
  TrackingContext::destroyForTests();
  FirebaseContext::destroyForTests();
}

struct GameServiceTest : ::testing::Test {
  std::vector<std::string> calls;
  GameServiceTest() {
    ApplicationContext::init();
    GameServiceContext::init();
  }
  ~GameServiceTest() override {
    // The server functions are static and refer to this fixture, so they are emptied first. The
    // contexts then go in the reverse order of their creation.
    GameServiceContext::server = {};
    GameServiceContext::destroyForTests();
    ApplicationContext::destroyForTests();
  }
};

TEST_F(GameServiceTest, MockLinkOutOfStepRestoresTheAccountAndAsksForRelogin) {
  ASSERT_TRUE(GameServiceContext::Instance()->isMock());
  auto& gs = GameServiceContext::Instance()->gameService();
  EXPECT_EQ(gs.serviceName(), "Mock");
  EXPECT_TRUE(gs.hadErrorOnInit());
  // All server functions here reply at once, so the whole chain runs inside uploadId and calls is
  // complete when it returns. "insync" false leads to restore, its "pw" is stored, and then a
  // state switch is requested.
  GameServiceContext::server.setGameService = [&](const std::optional<std::string>& id, const std::string& name,
                                                  auto reply) {
    // The mock has no player id, so the empty optional is written as "null".
    calls.push_back("set " + id.value_or("null") + " " + name);
    reply(nlohmann::json{{"result", {{"insync", false}, {"id", "x"}}}});
  };
  GameServiceContext::server.restore = [&](const std::optional<std::string>& id, auto reply) {
    calls.push_back("restore " + id.value_or("null"));
    reply(nlohmann::json{{"result", {{"pw", "secret"}}}});
  };
  GameServiceContext::server.storeCredentials = [&](const std::string& pw) { calls.push_back("store " + pw); };
  platform::ListenerId l = StateMachineDispatcher::Instance().addEventListener("uissr", [&](platform::Event& e) {
    calls.push_back("request " + e.dataAs<SwitchStateRequestData>(SwitchStateRequestData("")).transition());
  });
  GameServiceContext::Instance()->uploadId();
  StateMachineDispatcher::Instance().removeEventListener(l);
  EXPECT_EQ(calls, (std::vector<std::string>{"set null Mock", "restore null", "store secret", "request orld"}));
}

TEST_F(GameServiceTest, ReplyInStepWithoutResultChangesNothing) {
  GameServiceContext::server.setGameService = [&](const std::optional<std::string>&, const std::string&, auto reply) {
    // The reply has no "result", so it must not be read as out of step; restore records any call
    // to show this.
    reply(nlohmann::json{{"nothing", 1}});
  };
  GameServiceContext::server.restore = [&](const std::optional<std::string>&, auto) { calls.push_back("restore"); };
  GameServiceContext::Instance()->uploadId();
  EXPECT_TRUE(calls.empty());
}

// Sets up a player and lets every hook and event write into calls, so a test sees the full course
// of a video from loading screen to reward.
struct AdTest : ::testing::Test {
  VirtualTime time;
  std::vector<std::string> calls;
  AdTest() {
    ApplicationContext::init();
    // Gives two views for "premium" and no count for any other context, which is why "race" has
    // none left.
    nlohmann::json p = {{"_id", "me"}, {"possible_store_adviews", 2}};
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(p));
    ApplicationContext::reloadPlayerHook = [this](std::function<void()> done, bool) {
      calls.push_back("reload");
      // The reload finishes at once, so the steps that wait for it, such as the reward popup,
      // follow straight after "reload" in the list.
      if (done) done();
    };
    AdContext::hooks.loadingScreen = [this](bool show) { calls.push_back(show ? "loading on" : "loading off"); };
    AdContext::hooks.reportView = [this](const std::string& id, const std::string& ctx) {
      calls.push_back("watch " + id + " " + ctx);
    };
    AdContext::hooks.showRewardPopup = [this] { calls.push_back("reward popup"); };
    GlobalEventDispatcher::Instance().addEventListener(AdContext::ON_REWARDED, this,
                                                       [this](platform::Event&) { calls.push_back("rewarded"); });
    GlobalEventDispatcher::Instance().addEventListener(AdContext::UPDATE, &calls,
                                                       [this](platform::Event&) { calls.push_back("update"); });
  }
  ~AdTest() override {
    // The context goes while its hooks and the application context still exist; then the hooks and
    // listeners that hold this are cleared.
    AdContext::destroyForTests();
    AdContext::hooks = {};
    ApplicationContext::reloadPlayerHook = {};
    GlobalEventDispatcher::Instance().removeAllEventListeners();
    ApplicationContext::destroyForTests();
  }
};

TEST_F(AdTest, MockVideoPaysAfterTwoSecondsAndPremiumShowsTheRewardPopup) {
  AdContext::init("me");
  AdContext::init("me");  // only the manager is started again; one listener
  IAdManager& ads = AdContext::Instance()->adManager();
  EXPECT_TRUE(ads.canShowVideo());
  EXPECT_TRUE(ads.hasAdViewsLeft("premium"));
  EXPECT_FALSE(ads.hasAdViewsLeft("race"));
  EXPECT_FALSE(ads.hasAdViewsLeft("other"));
  ads.playVideo("premium");
  EXPECT_EQ(ads.currentAdContext(), "premium");
  // One millisecond short of the two seconds: the view is already reported, but nothing is paid.
  // The next 1 ms brings the time to 2000 and sets off the rest.
  time.advance(1999);
  EXPECT_EQ(calls, (std::vector<std::string>{"loading on", "watch me premium"}));
  time.advance(1);
  // The test's listener registered before the context's, so it hears the reward first.
  EXPECT_EQ(calls, (std::vector<std::string>{"loading on", "watch me premium", "loading off", "rewarded", "reload",
                                             "reward popup", "update"}));
}

TEST_F(AdTest, RewardInAnotherContextShowsNoPremiumPopup) {
  AdContext::init("me");
  // The context given here decides what a reward does: the event still goes out, but the reload,
  // popup and update of "premium" are missing.
  AdContext::Instance()->adManager().playVideo("maintenance");
  time.advance(2000);
  EXPECT_EQ(calls, (std::vector<std::string>{"loading on", "watch me maintenance", "loading off", "rewarded"}));
}

struct FakeNotifications : platform::services::LocalNotificationService {
  std::vector<platform::services::LocalNotification> pending;
  // -1 means never set, so the 0 checked later proves that init reset the badge.
  int badge = -1;
  bool isSupported() const override { return true; }
  void setBadgeNumber(int n) override { badge = n; }
  // schedule only appends, so without a cancel before planning a second deactivation would leave 8
  // entries instead of 4.
  void cancelAll(const std::string&) override { pending.clear(); }
  void schedule(const platform::services::LocalNotification& n) override { pending.push_back(n); }
};

TEST(LocalNotificationTest, RemindersPlannedOnEveryDeactivation) {
  VirtualTime time;
  auto fake = std::make_shared<FakeNotifications>();
  // The fake has to be installed before init, which already uses it to set the badge.
  platform::services::installed().localNotifications = fake;
  Helper::setServerTime(1000);
  LocalNotificationContext::ReminderData data;
  data.level = 3;
  data.trackBankFullHours = 1;
  // Last collected at -6200, full one hour later at -2600, while the server time is 1000. The
  // reminder would lie in the past, so it is moved to 600 s from now.
  data.trackLastCollectedSec = 1000 - 7200;  // already more than full
  // Ends 0.5 s, 300 s and 900 s after the server time. They lead to one car reminder, not three.
  data.carMaintenanceUntilSec = {1000.5, 1000 + 300, 1000 + 900};
  // data is captured by reference, so a level changed later counts at the next deactivation
  // without a new init.
  LocalNotificationContext::reminderData = [&] { return data; };
  int finished = 0;
  LocalNotificationContext::init([&] { ++finished; });
  // A repeated init does nothing, not even call its callback, so finished stays at 1.
  LocalNotificationContext::init([&] { ++finished; });
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(fake->badge, 0);
  ApplicationEvents::Instance().dispatchEventWith(ApplicationEvents::DEACTIVATE);
  ApplicationEvents::Instance().dispatchEventWith(ApplicationEvents::DEACTIVATE);
  ASSERT_EQ(fake->pending.size(), 4u);  // one set only
  // Read after the planning, yet equal to the time used there, because the virtual clock has not
  // been moved.
  const double now = platform::Clock::nowMs();
  EXPECT_EQ(fake->pending[0].title, "notification.collecttrack.title");  // no texts loaded
  EXPECT_DOUBLE_EQ(fake->pending[0].fireTimeMs, now + 600000);
  EXPECT_DOUBLE_EQ(fake->pending[1].fireTimeMs, now + 600000);  // 5 minutes left: the 600 s minimum
  EXPECT_DOUBLE_EQ(fake->pending[2].fireTimeMs, now + 86400000.0);
  EXPECT_EQ(fake->pending[3].code, "NOTIFICATION_CODE_LRACE");
  EXPECT_EQ(fake->pending[3].actionLabel, "OK");
  data.level = 2;
  ApplicationEvents::Instance().dispatchEventWith(ApplicationEvents::DEACTIVATE);
  // Below level 3 two of the four reminders fall away; the old set was cancelled first, or there
  // would be six.
  EXPECT_EQ(fake->pending.size(), 2u);
  LocalNotificationContext::destroyForTests();
  // The function refers to the local data and must not outlive it; the installed fake is removed
  // for the next test as well.
  LocalNotificationContext::reminderData = {};
  platform::services::installed().localNotifications.reset();
}

}  // namespace

namespace {

// Keeps the listener and counts show calls. No video ends by itself: the test sends each notice
// through listener.
struct FakeNetwork : platform::services::RewardedVideoNetwork {
  std::function<void(Notice, bool)> listener;
  int shown = 0;
  void setListener(std::function<void(Notice, bool)> l) override { listener = std::move(l); }
  void start(const std::string&, const std::string&) override {}
  void show() override { ++shown; }
  void pause() override {}
  void resume() override {}
};

TEST_F(AdTest, DeviceVideoNeedsViewsLeftAndGivesInputBackOnEveryEnd) {
  auto network = std::make_shared<FakeNetwork>();
  AdContext::hooks.toggleInteractable = [this](bool on) { calls.push_back(on ? "input on" : "input off"); };
  AdContext::initWith(std::make_unique<SupersonicManager>(network), "me");
  IAdManager& ads = AdContext::Instance()->adManager();
  // Views are left, but no video can be shown until the network has reported a successful start.
  EXPECT_FALSE(ads.canShowVideo());
  network->listener(platform::services::RewardedVideoNetwork::Notice::StartSucceeded, false);
  ads.playVideo("race");  // no views left: nothing at all
  EXPECT_TRUE(calls.empty());
  ads.playVideo("premium");
  EXPECT_EQ(network->shown, 1);
  // Closing without a reward gives the input back and pays nothing.
  network->listener(platform::services::RewardedVideoNetwork::Notice::Closed, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"watch me premium", "input off", "input on"}));
  calls.clear();
  ads.playVideo("premium");
  // No Closed notice comes this time, so the reward itself must turn the input on again, and does
  // so before the reward is announced.
  network->listener(platform::services::RewardedVideoNetwork::Notice::Rewarded, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"watch me premium", "input off", "input on", "rewarded", "reload",
                                             "reward popup", "update"}));
}

TEST(FCMMessageTest, ReadsItsKeysAndSkipsTextThatIsNoObject) {
  auto m = FCMMessage::fromText(R"({"type": "boost", "title": "t", "titleparams": {"name": "Mia"}})");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m->type(), "boost");
  EXPECT_EQ(m->titleParams()["name"], "Mia");
  EXPECT_FALSE(m->targetplayerid());
  // Valid JSON, but an array: only an object is accepted, so the result is empty just as for text
  // that does not parse.
  EXPECT_FALSE(FCMMessage::fromText("[1, 2]"));
  EXPECT_FALSE(FCMMessage::fromText("nonsense"));
}

}  // namespace
