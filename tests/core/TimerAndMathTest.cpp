/*
 * Checks the repeating timer, the maths helpers and the clamping of display objects to a
 * rectangle. The timer tests run on virtual time: advance() moves the clock and polls the
 * scheduler, so ticks come at exact milliseconds and no test waits. The other tests need no clock.
 * They compare results with values worked out by hand, with a small tolerance where floating point
 * arithmetic may differ in the last digits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "TestSupport.h"
#include "core/logging/Logger.h"
#include "core/utils/ClampToScreenHelper.h"
#include "core/utils/MathHelper.h"
#include "core/utils/STimer.h"
#include "helper/Helper.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace {

struct STimerTest : ::testing::Test {
  VirtualTime time;
  std::vector<double> ticks;  // virtual ms of each tick
  // The counter reads 0 when a test begins, so a recorded tick is also the time since the start of
  // the test.
  double now() const { return platform::Clock::counterMs(); }
};

TEST_F(STimerTest, FractionalIntervalIsCutAndFirstTickComesAfterOneInterval) {
  STimer t(16.67, [&](const std::any&) { ticks.push_back(now()); });
  EXPECT_EQ(t.interval(), 16);
  t.start();
  t.start();  // one stream of ticks, not two
  time.advance(48);
  // The interval is cut to 16, not rounded to 17, so 48 ms hold exactly three ticks. A second
  // stream from the second start() would list times twice.
  EXPECT_EQ(ticks, (std::vector<double>{16, 32, 48}));
}

TEST_F(STimerTest, StopResetsThePhase) {
  STimer t(100, [&](const std::any&) { ticks.push_back(now()); });
  t.start();
  time.advance(50);
  t.stop();
  EXPECT_FALSE(t.running());
  t.start();
  time.advance(99);
  EXPECT_TRUE(ticks.empty());
  time.advance(1);
  // The restart at 50 ms begins a full interval, so the tick falls at 150. Had the first 50 ms
  // counted, it would have come at 100.
  EXPECT_EQ(ticks, (std::vector<double>{150}));
}

TEST_F(STimerTest, DataIsHandedToTheCallbackWhenSet) {
  std::vector<std::string> got;
  STimer t(10,
           [&](const std::any& d) { got.push_back(!d.has_value() ? "none" : std::to_string(std::any_cast<int>(d))); });
  t.start();
  time.advance(10);
  // Zero is a set value, so the callback must receive it and not an empty std::any.
  t.setData(0);
  time.advance(10);
  EXPECT_EQ(got, (std::vector<std::string>{"none", "0"}));
}

TEST_F(STimerTest, CallbackThatDisposesOrDestroysItsTimerGetsNoFurtherTick) {
  int disposedTicks = 0;
  STimer self(10, nullptr);
  // Set after construction because the callback has to name the timer it belongs to.
  self.setCallback([&](const std::any&) {
    ++disposedTicks;
    self.dispose();
  });
  self.start();
  int destroyedTicks = 0;
  auto owned = std::make_unique<STimer>(10, nullptr);
  owned->setCallback([&](const std::any&) {
    ++destroyedTicks;
    // Destroys the timer while its own callback is running, so the lambda does nothing after this.
    owned.reset();
  });
  owned->start();
  time.advance(50);
  EXPECT_EQ(disposedTicks, 1);
  EXPECT_EQ(destroyedTicks, 1);
  EXPECT_FALSE(self.running());
}

TEST_F(STimerTest, ACrashInATickIsLoggedAndTheGameGoesOn) {
  LogCapture log;
  STimer bad(10, [](const std::any&) { Logger::LogCrash("tick went wrong"); });
  STimer good(10, [&](const std::any&) { ticks.push_back(now()); });
  // Started first, so that its failure happens before good has had its turn in the same poll.
  bad.start();
  good.start();
  time.advance(20);
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_EQ(log.count("tick went wrong"), 4);  // the crash line and the boundary's line, twice
}

TEST(MathHelperTest, RotationsAndInterpolation) {
  // The angle is 0 along +y and grows towards -x. The radian form stays positive, so {1, 0} gives
  // 1.5 PI, while getRotation() gives -90 degrees for the same direction.
  EXPECT_NEAR(MathHelper::getRotationRad({0, 1}), 0, 1e-12);
  EXPECT_NEAR(MathHelper::getRotationRad({-1, 0}), MathHelper::HALF_PI, 1e-12);
  EXPECT_NEAR(MathHelper::getRotationRad({0, -1}), MathHelper::PI, 1e-12);
  EXPECT_NEAR(MathHelper::getRotationRad({1, 0}), 1.5 * MathHelper::PI, 1e-12);
  EXPECT_NEAR(MathHelper::getRotation(1, 0), -90, 1e-12);
  // An empty range yields 0 instead of a division by zero.
  EXPECT_EQ(MathHelper::getInterpolation(5, 5, 7), 0);
  EXPECT_EQ(MathHelper::getInterpolation(0, 500, 250), 0.5);
  // Values beyond the range are not clamped, here and in interpolate(): 2 + 1.5 * (4 - 2) = 5.
  EXPECT_EQ(MathHelper::getInterpolation(0, 10, 15), 1.5);
  EXPECT_EQ(MathHelper::interpolate(2, 4, 1.5), 5);
  EXPECT_NEAR(MathHelper::roundUp(123, 0.1), 123, 1e-9);
  EXPECT_NEAR(MathHelper::roundUp(12.31, 0.1), 12.4, 1e-9);
  EXPECT_NEAR(MathHelper::roundUp(1234, 0.1), 1234, 1e-9);  // not 1234.1 from the binary tenth
  EXPECT_NEAR(MathHelper::roundUp(12.3, 0.1), 12.3, 1e-9);
  EXPECT_NEAR(MathHelper::roundDown(12.3, 0.1), 12.3, 1e-9);  // not 12.2 from the binary tenth
  EXPECT_NEAR(MathHelper::roundDown(12.39, 0.1), 12.3, 1e-9);
}

TEST(MathHelperTest, RandomBetweenCoversTheRangeAndEmptyListsGetNoIndex) {
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[MathHelper::randomBetween(0, 2)];
  ASSERT_EQ(seen.size(), 3u);
  // About 1000 hits are expected for each value, with a standard deviation near 26, so a fair
  // generator practically never falls to 800.
  for (auto& [v, n] : seen) EXPECT_GT(n, 800) << v;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(MathHelper::randomBetween(0, 0), 0);
  EXPECT_EQ(MathHelper::randomBetween(0, -1), 0);  // what an empty list produces
  // The 0 returned above would be no valid index into an empty list, so randomIndex() returns an
  // empty optional instead.
  EXPECT_FALSE(MathHelper::randomIndex(0).has_value());
  for (int i = 0; i < 100; ++i) EXPECT_LT(*MathHelper::randomIndex(3), 3u);
}

TEST(MathHelperTest, SinusPoints) {
  auto p = MathHelper::getSinusPoints(2, MathHelper::PI, 0);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[0].x, 1, 1e-12);
  EXPECT_NEAR(p[0].y, 0, 1e-12);
  EXPECT_NEAR(p[1].x, 1, 1e-12);
  EXPECT_NEAR(p[1].y, -1, 1e-12);
  auto q = MathHelper::getSinusPoints(8, MathHelper::PI, MathHelper::HALF_PI, 1, true);
  // With these arguments the points must come out in ascending order of x.
  for (std::size_t i = 1; i < q.size(); ++i) EXPECT_GE(q[i].x, q[i - 1].x);
  auto v = Helper::getAsVecVector(p);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_FLOAT_EQ(v[1].y, -1);
}

TEST(ClampToScreenTest, MovesBackInsideAndLeavesInsideAlone) {
  auto root = std::make_shared<platform::Sprite>();
  auto box = std::make_shared<platform::Quad>(20, 10);
  root->addChild(box);
  box->setPosition(90, 5);  // sticks out 10 beyond the right edge of 100
  ClampToScreenHelper::clampPositionToGlobalRectangle(*box, {0, 0, 100, 100});
  EXPECT_FLOAT_EQ(box->x(), 80);
  EXPECT_FLOAT_EQ(box->y(), 5);
  // A second call must change nothing, because the box already touches the edge from inside.
  ClampToScreenHelper::clampPositionToGlobalRectangle(*box, {0, 0, 100, 100});
  EXPECT_FLOAT_EQ(box->x(), 80);
}

// A name label as the race holds it: its text box centred over its origin
// and ending above it, in a track layer the camera has zoomed out. What it
// draws ends inside the rectangle, whatever its pivot and the zoom.
TEST(ClampToScreenTest, TheDrawnBoxEndsInsideUnderAScaledParent) {
  struct Case {
    float x, y;                  // the label's origin in the layer
    platform::Rectangle expect;  // its drawn box afterwards, stage units
  };
  const platform::Rectangle rect{96, 80, 864, 560};
  for (const Case& c :
       {Case{3000, 600, {912, 220, 48, 20}}, Case{-500, 600, {96, 220, 48, 20}}, Case{1000, 2000, {376, 620, 48, 20}},
        Case{1000, -900, {376, 80, 48, 20}}, Case{1000, 600, {376, 220, 48, 20}}}) {
    auto root = std::make_shared<platform::Sprite>();
    auto layer = std::make_shared<platform::Sprite>();
    root->addChild(layer);
    layer->setScale(0.4f);
    auto label = std::make_shared<platform::Sprite>();
    auto text = std::make_shared<platform::Quad>(120, 50);
    text->setPosition(-60, -50);
    label->addChild(text);
    layer->addChild(label);
    label->setPosition(c.x, c.y);
    ClampToScreenHelper::clampPositionToGlobalRectangle(*label, rect);
    const platform::Rectangle box = label->getBounds(nullptr);
    EXPECT_NEAR(box.x, c.expect.x, 0.01) << c.x << "," << c.y;
    EXPECT_NEAR(box.y, c.expect.y, 0.01) << c.x << "," << c.y;
    EXPECT_NEAR(box.width, c.expect.width, 0.01);
  }
}

}  // namespace
