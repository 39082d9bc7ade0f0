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
