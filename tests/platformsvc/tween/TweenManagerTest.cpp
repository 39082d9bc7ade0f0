/*
 * Drives TweenManager by hand: each test adds tweens or delayed calls, moves time forward with
 * step, and compares values and callback counts with what the elapsed seconds should give. No real
 * clock is involved, so results depend only on the steps. The manager is a single shared instance,
 * which the fixture empties around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"

using platform::Tween;
using platform::TweenManager;
using platform::TweenProperty;
namespace easing = platform::easing;

class TweenManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::instance().clear(); }
  // Tweens left over here point at locals of the finished test, so they have to go before anything
  // advances the manager again.
  void TearDown() override { TweenManager::instance().clear(); }
  static void step(double seconds, int times = 1) {
    for (int i = 0; i < times; ++i) TweenManager::instance().advance(seconds);
  }
  TweenManager& tm = TweenManager::instance();
};

TEST_F(TweenManagerTest, LinearTweenReachesTargetAndCompletesOnce) {
  double alpha = 0;
  int completes = 0;
  Tween t(&alpha, 1.0, easing::linear);
  t.animate(TweenProperty::of(alpha, 1.0));
  t.onComplete = [&] { completes++; };
  tm.add(std::move(t));

  // The steps add up to 0.25 + 7 * 0.1 + 0.05 = 1.0 s, but the floating-point sum may fall just
  // short, so the end of a tween needs some tolerance.
  step(0.25);
  EXPECT_NEAR(alpha, 0.25, 1e-9);
  step(0.1, 7);  // ten frames of 0.1 s must end the tween despite rounding
  step(0.05);
  EXPECT_NEAR(alpha, 1.0, 1e-9);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tm.containsTweens(&alpha));
  // A further second shows that the finished tween does not complete again.
  step(1.0);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, SeveralPropertiesStartFromTheirValuesWhenTheDelayEnds) {
  struct Obj {
    double scaleX = 1, scaleY = 1, alpha = 1;
  } o;
  int starts = 0;
  Tween t(&o, 0.4, easing::easeOutQuad);
  t.animate(TweenProperty::of(o.scaleX, 2)).animate(TweenProperty::of(o.scaleY, 2));
  t.animate(TweenProperty::of(o.alpha, 0));
  t.setDelay(0.1);
  t.onStart = [&] { starts++; };
  tm.add(std::move(t));

  step(0.05);
  o.scaleX = 1.5;  // changed during the delay: the tween starts from here
  EXPECT_EQ(starts, 0);
  // Start values are read now and not when the tween was added: scaleX runs from 1.5 to 2, while
  // scaleY still starts from 1.
  step(0.05);  // delay ends exactly; run begins
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(o.scaleX, 1.5, 1e-9);
  step(0.2);
  // Half of the 0.4 s run has passed and easeOutQuad(0.5) is 0.75, so scaleX is 1.5 + 0.5 * 0.75 =
  // 1.875 and alpha is 0.25.
  EXPECT_NEAR(o.scaleX, 1.5 + 0.5 * easing::easeOutQuad(0.5), 1e-9);
  EXPECT_NEAR(o.alpha, 1 - easing::easeOutQuad(0.5), 1e-9);
  step(0.2);
  EXPECT_DOUBLE_EQ(o.scaleX, 2);
  EXPECT_DOUBLE_EQ(o.scaleY, 2);
  EXPECT_DOUBLE_EQ(o.alpha, 0);
}

TEST_F(TweenManagerTest, DelayOverhangCarriesIntoTheRun) {
  double x = 0;
  Tween t(&x, 1.0, easing::linear);
  t.animate(TweenProperty::of(x, 100)).setDelay(0.5);
  tm.add(std::move(t));
  // 0.5 s of the step uses up the delay and the other 0.25 s counts for the run, giving a quarter
  // of 100. Dropping the rest would leave x at 0.
  step(0.75);
  EXPECT_NEAR(x, 25, 1e-9);
}

TEST_F(TweenManagerTest, CompletionChainsAnEndlessCycleOnTheSameTarget) {
  // in -> out -> in ... like a pulsing drop: each completion starts the next.
  double scale = 1;
  std::vector<double> ends;
  std::function<void(double)> pulse = [&](double to) {
    Tween t(&scale, 0.5);
    t.animate(TweenProperty::of(scale, to));
    // The target value is captured by copy because that parameter is gone when the callback runs;
    // pulse, ends and scale live in the test and are captured by reference.
    t.onComplete = [&, to] {
      ends.push_back(scale);
      pulse(to == 2 ? 1 : 2);
    };
    tm.add(std::move(t));
  };
  pulse(2);
  // Eight steps of 0.25 s make four runs of 0.5 s. A fifth tween is waiting by then, which is why
  // the target still has one until removeTweens breaks the chain.
  step(0.25, 8);
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_EQ(ends, (std::vector<double>{2, 1, 2, 1}));
  EXPECT_TRUE(tm.containsTweens(&scale));
  tm.removeTweens(&scale);
  EXPECT_FALSE(tm.containsTweens(&scale));
  step(1, 3);
  EXPECT_EQ(ends.size(), 4u);
}

TEST_F(TweenManagerTest, RemoveTweensStopsOnlyThatTargetWithoutCompletion) {
  double a = 0, b = 0;
  int completes = 0;
  for (double* v : {&a, &b}) {
    Tween t(v, 1.0, easing::linear);
    t.animate(TweenProperty::of(*v, 1));
    t.onComplete = [&] { completes++; };
    tm.add(std::move(t));
  }
  step(0.5);
  tm.removeTweens(&a);
  // Takes b past its end at 1.1 s, while a stays at the 0.5 it had when removed. The single
  // completion is b's.
  step(0.6);
  EXPECT_NEAR(a, 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(b, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, CallbacksMayRemoveTweensDuringAdvance) {
  // One tween's update cancels the other target's tween and its own; no
  // completion of either must follow and nothing may crash.
  double a = 0, b = 0;
  int completes = 0;
  Tween ta(&a, 1.0, easing::linear);
  ta.animate(TweenProperty::of(a, 1));
  // The last call removes the tween whose callback is running, so the manager must keep that
  // callback alive until it returns and then skip the tween's completion.
  ta.onUpdate = [&] {
    if (a >= 0.5) {
      tm.removeTweens(&b);
      tm.removeTweens(&a);
    }
  };
  ta.onComplete = [&] { completes++; };
  Tween tb(&b, 1.0, easing::linear);
  tb.animate(TweenProperty::of(b, 1));
  tb.onComplete = [&] { completes++; };
  tm.add(std::move(ta));
  tm.add(std::move(tb));
  step(0.5);
  step(1.0);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tm.count(), 0u);
  EXPECT_NEAR(b, 0, 1e-9);  // b's tween sits behind a's and was removed first
}

TEST_F(TweenManagerTest, RepeatWithReverseGoesThereAndBack) {
  double x = 0;
  int completes = 0;
  Tween t(&x, 1.0, easing::linear);
  // The count covers both directions: one run from 0 to 10 and one back, 2 s in all, with a single
  // completion at the end.
  t.animate(TweenProperty::of(x, 10)).setRepeat(2, true);
  t.onComplete = [&] { completes++; };
  tm.add(std::move(t));
  step(0.5);
  EXPECT_NEAR(x, 5, 1e-9);
  step(0.75);  // 0.25 into the backward run
  EXPECT_NEAR(x, 7.5, 1e-9);
  step(0.75);
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, ZeroDurationAppliesTargetOnFirstAdvance) {
  double x = 3;
  Tween t(&x, 0);
  t.animate(TweenProperty::of(x, 9));
  tm.add(std::move(t));
  EXPECT_DOUBLE_EQ(x, 3);
  // Adding the tween leaves x alone; an advance of zero seconds is enough to apply the target and
  // drop the tween.
  step(0);
  EXPECT_DOUBLE_EQ(x, 9);
  EXPECT_EQ(tm.count(), 0u);
}

TEST_F(TweenManagerTest, DelayedCallsFireOnceAndCancelByIdOrTarget) {
  // Only the address of key matters: it is the target that groups "a" and "c" for lookup and
  // removal.
  int key = 0;
  std::vector<std::string> fired;
  tm.delayedCall(
      0.3, [&] { fired.push_back("a"); }, &key);
  auto idB = tm.delayedCall(0.3, [&] { fired.push_back("b"); });
  tm.delayedCall(
      1.0, [&] { fired.push_back("c"); }, &key);
  tm.delayedCall(0.2, [&] { fired.push_back("d"); });
  EXPECT_TRUE(tm.containsDelayedCalls(&key));
  EXPECT_FALSE(tm.containsTweens(&key));

  step(0.1);
  EXPECT_TRUE(tm.remove(idB));
  // The id was used up by the first removal, so a second one must report that nothing was found.
  EXPECT_FALSE(tm.remove(idB));
  step(0.1);
  // 0.2 s have passed, so only "d" is due. At 0.3 s "a" follows, while "b", due at the same time,
  // was cancelled.
  EXPECT_EQ(fired, (std::vector<std::string>{"d"}));
  step(0.1);
  EXPECT_EQ(fired, (std::vector<std::string>{"d", "a"}));
  tm.removeDelayedCalls(&key);  // drops "c"
  step(2.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"d", "a"}));
  EXPECT_EQ(tm.count(), 0u);
}

TEST_F(TweenManagerTest, WorkAddedDuringAdvanceWaitsForTheNextCall) {
  std::vector<int> order;
  tm.delayedCall(0.1, [&] {
    order.push_back(1);
    // Even with no delay the new call waits for the next advance. If it ran in the same one, a
    // callback that keeps adding such calls would never let advance return.
    tm.delayedCall(0, [&] { order.push_back(2); });
  });
  step(0.1);
  EXPECT_EQ(order, (std::vector<int>{1}));
  step(0.016);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenManagerTest, ThrowingCallbackIsContainedAndOthersRun) {
  double x = 0;
  bool other = false;
  Tween t(&x, 0.1);
  t.animate(TweenProperty::of(x, 1));
  t.onComplete = [] { throw std::runtime_error("boom"); };
  tm.add(std::move(t));
  tm.delayedCall(0.1, [&] { other = true; });
  // Both items are due in this step and the throwing one was added first, so the exception must
  // not stop the rest of the pass. The thrower is removed as well.
  step(0.2);
  EXPECT_TRUE(other);
  EXPECT_EQ(tm.count(), 0u);
}

// A delayed call's captures may own an object that removes other work of
// the manager when it is destroyed: clear, a removal by id and by target
// leave the list whole and the other work gone, never run.
TEST_F(TweenManagerTest, ADroppedCallsCapturesMayRemoveOtherWork) {
  struct Owner {
    int target = 0;  // the other work's target
    platform::TweenId other = 0;
    int* destroyed = nullptr;
    // Runs inside the manager's own removal and calls back into it, so the manager must cope with
    // its list changing while it drops an entry.
    ~Owner() {
      TweenManager::instance().remove(other);
      TweenManager::instance().removeAll(&target);
      ++*destroyed;
    }
  };
  enum class Drop { Clear, ById, ByTarget };
  for (Drop drop : {Drop::Clear, Drop::ById, Drop::ByTarget}) {
    SCOPED_TRACE(static_cast<int>(drop));
    int destroyed = 0, fired = 0, holderTarget = 0;
    auto owner = std::make_shared<Owner>();
    owner->destroyed = &destroyed;
    owner->other = tm.delayedCall(1.0, [&] { ++fired; });
    tm.delayedCall(
        1.0, [&] { ++fired; }, &owner->target);
    // The holder has its own target, so removing by that target hits this call alone and the other
    // two can go only through Owner's destructor.
    const platform::TweenId holder = tm.delayedCall(
        0.5, [owner] {}, &holderTarget);
    // The holder's capture is now the last reference, so Owner dies exactly when the manager drops
    // that call.
    owner.reset();
    if (drop == Drop::Clear) tm.clear();
    if (drop == Drop::ById) tm.remove(holder);
    if (drop == Drop::ByTarget) tm.removeDelayedCalls(&holderTarget);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(tm.count(), 0u);
    // Goes beyond the 1.0 s delay of the other calls, so either one left behind would fire here.
    step(2.0);
    EXPECT_EQ(fired, 0);
  }
}
