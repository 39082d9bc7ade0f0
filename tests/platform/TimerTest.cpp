#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

using platform::Clock;
using platform::Timer;
using platform::TimerScheduler;

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtualTime(true);
    TimerScheduler::instance().clearAll();
  }
  void TearDown() override {
    TimerScheduler::instance().clearAll();
    Clock::useVirtualTime(false);
  }
  void advance(double ms) {
    Clock::advance(ms);
    TimerScheduler::instance().poll();
  }
};

TEST_F(TimerTest, FirstTickOneIntervalAfterStartNeverEarly) {
  Timer t(16.9);  // cut to 16 ms
  int ticks = 0;
  t.onTick = [&] { ticks++; };
  t.start();
  advance(15);
  EXPECT_EQ(ticks, 0);
  advance(1);
  EXPECT_EQ(ticks, 1);
  advance(16);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, StopResetsPhaseAndCount) {
  Timer t(100);
  int ticks = 0;
  t.onTick = [&] { ticks++; };
  t.start();
  advance(150);
  EXPECT_EQ(t.currentCount(), 1);
  t.stop();
  EXPECT_EQ(t.currentCount(), 0);
  t.start();
  advance(99);
  EXPECT_EQ(ticks, 1);
  advance(1);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, RepeatCountEndsWithComplete) {
  Timer t(40, 3);
  int ticks = 0, completes = 0;
  t.onTick = [&] { ticks++; };
  t.onComplete = [&] { completes++; };
  t.start();
  for (int i = 0; i < 10; ++i) advance(40);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.running());
}

TEST_F(TimerTest, TickMayDestroyItsOwnTimer) {
  auto t = std::make_unique<Timer>(10);
  int ticks = 0;
  t->onTick = [&] {
    ticks++;
    t.reset();
  };
  t->start();
  advance(10);
  advance(10);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(TimerScheduler::instance().activeCount(), 0u);
}

TEST_F(TimerTest, DelayedCallsFireInDueOrderAndCanBeCancelled) {
  std::vector<int> order;
  platform::delayedCall(30, [&] { order.push_back(30); });
  auto cancelled = platform::delayedCall(20, [&] { order.push_back(20); });
  platform::delayedCall(10, [&] { order.push_back(10); });
  platform::cancelDelayedCall(cancelled);
  advance(50);
  EXPECT_EQ(order, (std::vector<int>{10, 30}));
}

// A pending call's captures may own an object whose destructor reaches back
// into the scheduler (a handler cancelling its own retry, its timer stopping
// itself) when the call is dropped unrun: at a take-down (clearAll) or by a
// cancel. The object goes once, the retry and the timer never fire, and the
// scheduler is left empty and whole.
TEST_F(TimerTest, ADroppedCallsCapturesMayCancelOtherCalls) {
  struct Owner {
    platform::DelayedCallId retry = 0;
    Timer timer{100};
    int* destroyed = nullptr;
    ~Owner() {
      platform::cancelDelayedCall(retry);
      ++*destroyed;
    }
  };
  enum class Drop { ClearAll, Cancel };
  for (Drop drop : {Drop::ClearAll, Drop::Cancel}) {
    SCOPED_TRACE(drop == Drop::ClearAll ? "clearAll" : "cancel");
    int destroyed = 0, fired = 0;
    auto owner = std::make_shared<Owner>();
    owner->destroyed = &destroyed;
    std::vector<platform::DelayedCallId> around;
    for (int i = 0; i < 3; ++i) around.push_back(platform::delayedCall(2000 + i, [&] { ++fired; }));
    owner->retry = platform::delayedCall(1000, [&] { ++fired; });
    owner->timer.onTick = [&] { ++fired; };
    owner->timer.start();
    // Released by the next frame's call, as a state releases its handlers.
    const platform::DelayedCallId release = platform::delayedCall(0, [owner] {});
    owner.reset();
    if (drop == Drop::ClearAll) {
      TimerScheduler::instance().clearAll();
    } else {
      platform::cancelDelayedCall(release);
      for (platform::DelayedCallId id : around) platform::cancelDelayedCall(id);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(TimerScheduler::instance().activeCount(), 0u);
    advance(5000);
    EXPECT_EQ(fired, 0);
  }
}
