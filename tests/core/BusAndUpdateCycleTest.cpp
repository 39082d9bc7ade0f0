/*
 * Pins down the order in which the global event bus and the application context's update cycle
 * call their listeners, also when these change the lists during a call. Both are process-wide
 * singletons, so the fixtures clean them up after a test. Work put off to the next frame runs when
 * the tests advance the virtual clock. The end of the file covers the device flags and the crash
 * logger.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "context/PhysicsContext.h"
#include "core/utils/LocalDatabase.h"
#include "model/PlayerModel.h"
#include "model/SettingsModel.h"

namespace {

struct BusTest : ::testing::Test {
  VirtualTime time;
  GlobalEventDispatcher& bus = GlobalEventDispatcher::Instance();
  std::vector<std::string> calls;
  // The bus outlives the test while its listeners capture locals and members of the test, so they
  // have to go before the next test dispatches.
  ~BusTest() override { bus.removeAllEventListeners(); }
};

TEST_F(BusTest, CallsListenersInRegistrationOrderAndOncePerOwner) {
  // The integers serve only as owners: the bus is given their addresses, and their values are not
  // used.
  int a = 0, b = 0;
  bus.addEventListener("x", &a, [&](platform::Event&) { calls.push_back("a"); });
  bus.addEventListener("x", &b, [&](platform::Event&) { calls.push_back("b"); });
  // Same event and same owner as the first call: this registration is dropped and the earlier
  // callback stays.
  bus.addEventListener("x", &a, [&](platform::Event&) { calls.push_back("a again"); });
  bus.dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  bus.dispatchEventWith("nobody hears this");  // no effect, no error
}

TEST_F(BusTest, ListenerRemovingItselfDoesNotStopTheOthers) {
  int a = 0, b = 0, c = 0;
  // The listener changes the list while it is being walked. The first dispatch still reaches b but
  // not the new c; the second has lost a and runs b, then c, which gives a, b, b, c in total.
  bus.addEventListener("x", &a, [&](platform::Event&) {
    calls.push_back("a");
    bus.removeEventListener("x", &a);
    bus.addEventListener("x", &c, [&](platform::Event&) { calls.push_back("c"); });
  });
  bus.addEventListener("x", &b, [&](platform::Event&) { calls.push_back("b"); });
  bus.dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  bus.dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b", "c"}));
}

TEST_F(BusTest, ThrowingListenerIsLoggedAndTheNextStillRuns) {
  LogCapture log;
  int a = 0, b = 0;
  // LogCrash throws. The bus has to catch that, log the message and go on with b.
  bus.addEventListener("x", &a, [](platform::Event&) { Logger::LogCrash("bad state"); });
  bus.addEventListener("x", &b, [&](platform::Event& e) { calls.push_back(e.dataAs<std::string>()); });
  bus.dispatchEventWith("x", false, std::string("payload"));
  EXPECT_EQ(calls, (std::vector<std::string>{"payload"}));
  EXPECT_TRUE(log.contains("bad state"));
}

TEST_F(BusTest, NextFrameDispatchArrivesAfterTheCallChainInCallOrder) {
  int a = 0;
  // The payload must be read as the type it was sent with, here int, and in the test above
  // std::string.
  bus.addEventListener("later", &a, [&](platform::Event& e) { calls.push_back(std::to_string(e.dataAs<int>())); });
  bus.dispatchEventWithNextFrame("later", false, 1);
  bus.dispatchEventWithNextFrame("later", false, 2);
  EXPECT_TRUE(calls.empty());
  time.advance(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
}

struct Recorder : IUpdateable {
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> during;
  std::vector<double> steps;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void update(double dt) override {
    steps.push_back(dt);
    log->push_back(name);
    // Runs after the call has been logged, so a test can register or unregister objects in the
    // middle of a pass.
    if (during) during();
  }
};

struct UpdateCycleTest : ::testing::Test {
  UpdateCycleTest() { ApplicationContext::init(); }
  ~UpdateCycleTest() override { ApplicationContext::destroyForTests(); }
  ApplicationContext& ctx() { return *ApplicationContext::Instance(); }
  // A display root the context listens on; it outlives the context, which
  // leaves it when taken down, as the game's root does.
  platform::EventDispatcher root;
  std::vector<std::string> log;
};

TEST_F(UpdateCycleTest, FixedStepEveryFrameAndNothingWhilePaused) {
  Recorder a(&log, "a");
  ctx().registerForUpdateCycle(&a);
  EXPECT_EQ(UpdateCycleHook::get(), &ctx());
  ctx().runUpdateCycle();
  ctx().setPause(true);
  ctx().runUpdateCycle();
  ctx().setPause(false);
  ctx().runUpdateCycle();
  // Three cycles give two steps: the paused one is skipped and not made up for later.
  ASSERT_EQ(a.steps.size(), 2u);
  EXPECT_DOUBLE_EQ(a.steps[0], 1000.0 / 60 * 0.001);
  EXPECT_DOUBLE_EQ(a.steps[1], a.steps[0]);
}

TEST_F(UpdateCycleTest, EnterFrameOfTheDisplayRootDrivesTheCycle) {
  // The fixture has already called init without a root; this call hands over the root whose events
  // are to drive the cycle.
  ApplicationContext::init(&root);
  Recorder a(&log, "a");
  ctx().registerForUpdateCycle(&a);
  root.dispatchEventWith("enterFrame", 0.5);
  root.dispatchEventWith("enterFrame", 0.5);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_DOUBLE_EQ(a.steps[0], 1.0 / 60);  // never the measured time
}

TEST_F(UpdateCycleTest, AddAndRemoveDuringAPass) {
  Recorder a(&log, "a"), b(&log, "b"), c(&log, "c"), late(&log, "late");
  // In the first pass a leaves and adds late, then b removes c before its turn: a, b, late. The
  // second pass has b and late left. As a is gone by then, late is not registered a second time,
  // which would throw.
  a.during = [&] {
    ctx().unregisterForUpdateCycle(&a);   // removes itself: b still runs
    ctx().registerForUpdateCycle(&late);  // runs last in this pass
  };
  b.during = [&] { ctx().unregisterForUpdateCycle(&c); };  // c misses this pass
  for (auto* r : {&a, &b, &c}) ctx().registerForUpdateCycle(r);
  ctx().runUpdateCycle();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));
  log.clear();
  ctx().runUpdateCycle();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "late"}));
}

TEST_F(UpdateCycleTest, DoubleRegistrationIsACrashAndKeepsOneEntry) {
  LogCapture capture;
  Recorder a(&log, "a");
  ctx().registerForUpdateCycle(&a);
  // The throw must leave the list as it was, so the cycle below calls the recorder once and a
  // single unregister is enough to remove it.
  EXPECT_THROW(ctx().registerForUpdateCycle(&a), LogCrashError);
  EXPECT_TRUE(capture.contains("to the update queue already!"));
  ctx().runUpdateCycle();
  EXPECT_EQ(log.size(), 1u);
  ctx().unregisterForUpdateCycle(&a);
  ctx().unregisterForUpdateCycle(&a);  // silent
}

// Assigning a player model does two things at different times: the stored settings apply inside
// the call, the announcement waits for the next frame. Two assignments therefore log two settings
// entries at once, and the two events follow after the clock moves.
TEST_F(UpdateCycleTest, PlayerModelAssignmentAppliesSettingsAndAnnouncesNextFrame) {
  VirtualTime time;
  std::vector<std::string> order;
  LocalDatabase::destroyForTests();
  LocalDatabase::init();
  // The key begins with the id of the player assigned below. The entry has to be in the store
  // before that assignment, which reads it.
  LocalDatabase::Instance()->setValue("p1ks_settins", R"({"musicvolume": 0, "showphysicsdebug": true})");
  ctx().setSettings(std::make_shared<SettingsModel>());
  SettingsModel::toggleMusicHook = [&](bool on) {
    order.push_back(std::string("settings music ") + (on ? "on" : "off"));
  };
  int owner = 0;
  GlobalEventDispatcher::Instance().addEventListener("pmupdate_", &owner,
                                                     [&](platform::Event&) { order.push_back("pmupdate_"); });
  nlohmann::json j = {{"_id", "p1"}};
  ctx().setPlayerModel(std::make_shared<PlayerModel>(j));
  ctx().setPlayerModel(std::make_shared<PlayerModel>(j));
  EXPECT_EQ(order.size(), 2u);  // not yet announced
  time.advance(1);
  EXPECT_EQ(order, (std::vector<std::string>{"settings music off", "settings music off", "pmupdate_", "pmupdate_"}));
  EXPECT_TRUE(PhysicsContext::SHOW_PHYSICS_DEBUG);
  // The stored settings switched this static flag on; it is reset so that later tests do not
  // inherit it.
  PhysicsContext::SHOW_PHYSICS_DEBUG = false;
  LocalDatabase::destroyForTests();
  EXPECT_EQ(ctx().getFavouriteCarDBKey(), "p1_favcar");
  GlobalEventDispatcher::Instance().removeAllEventListeners();
  // The hook is static and captures the local order, so it must not stay set after the test.
  SettingsModel::toggleMusicHook = {};
}

TEST(DeviceTypeTest, FlagsFromTheFirstThreeLetters) {
  struct Case {
    const char* os;
    bool win, android, iphone;
  };
  // Linux counts as Android here, and a name that matches none of the three, such as Mac OS,
  // leaves the flags false.
  for (const Case& c : {Case{"Windows 10", true, false, false}, Case{"Linux 4.4", false, true, false},
                        Case{"iPhone OS 17", false, false, true}, Case{"Mac OS", false, false, false}}) {
    DeviceType::initFromOsName(c.os);
    EXPECT_EQ(DeviceType::isWindows(), c.win) << c.os;
    EXPECT_EQ(DeviceType::isAndroid(), c.android) << c.os;
    EXPECT_EQ(DeviceType::isIPhone(), c.iphone) << c.os;
  }
  DeviceType::init();
  EXPECT_TRUE(DeviceType::isWindows());  // the desktop build is the development client
}

TEST(LoggerTest, CrashGoesToTheReporterJoinedByCommasAndThrows) {
  LogCapture capture;
  std::string reported;
  Logger::setCrashReporter([&](const std::string& t) { reported = t; });
  EXPECT_THROW(Logger::LogCrash("You added ", "X", " again"), LogCrashError);
  // The comma goes between the parts as they are, so their own blanks remain.
  EXPECT_EQ(reported, "You added ,X, again");
  // The reporter writes to a local string and has to be removed before that string goes.
  Logger::setCrashReporter({});
}

}  // namespace
