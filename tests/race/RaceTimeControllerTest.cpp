/*
 * Steps the race clock controller at 60 frames per second and checks when it warns, times out and
 * stops. The null clock view counts the calls it receives, and the timeout arrives as a request
 * string through the callback given to the constructor. The expected timeout frame is computed
 * with the same floating-point subtraction, so the comparison can be exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/RaceTimeController.h"
#include "controller/view/null/NullRaceClockView.h"

namespace {
constexpr double kStep = 1000.0 / 60.0 * 0.001;

// Frames until the time left, counted down with the race's own arithmetic,
// reaches 0.
int framesToTimeout(double limit) {
  // The body runs before the test, so a limit of 0 still gives 1 frame. Rounding errors add up in
  // the repeated subtraction, so the result may differ from limit * 60.
  int frames = 0;
  double left = limit;
  do {
    left = std::max(0.0, left - kStep);
    ++frames;
  } while (left > 0.0);
  return frames;
}
}  // namespace

TEST(RaceTimeController, TimesOutInTheComputedFrameAndWarnsOnce) {
  NullRaceClockView clock;
  std::vector<std::string> requests;
  int timeoutFrame = -1;
  int frame = 0;
  RaceTimeController rtc(6.0, &clock, false, [&](const std::string& r) {
    requests.push_back(r);
    timeoutFrame = frame;
  });
  EXPECT_FALSE(clock.visible());
  const int expected = framesToTimeout(6.0);
  // The callback captures frame by reference and so records the number of the update that fired
  // it. The bound ends the loop if no request comes.
  for (frame = 1; frame <= expected && requests.empty(); ++frame) {
    rtc.update(kStep);
    if (frame == 1) {
      EXPECT_EQ(clock.warningsStarted, 0);
    }
  }
  ASSERT_EQ(requests, std::vector<std::string>{"racetimeout"});
  EXPECT_EQ(timeoutFrame, expected);
  EXPECT_EQ(clock.warningsStarted, 1);
  EXPECT_EQ(clock.warningsStopped, 1);
  EXPECT_EQ(clock.shownTime, 0.0);
  double raceTime = 0;
  // Summed step by step because expected * kStep could round differently and break the exact
  // comparison.
  for (int i = 0; i < expected; ++i) raceTime += kStep;
  EXPECT_EQ(rtc.raceTime(), raceTime);
}

TEST(RaceTimeController, TutorialRaceCountsButNeverShowsOrTimesOut) {
  NullRaceClockView clock;
  int requests = 0;
  RaceTimeController rtc(1.0, &clock, true, [&](const std::string&) { ++requests; });
  const int updatesBefore = clock.timeUpdates;
  // 200 steps are about 3.33 s, well past the 1 s limit.
  for (int i = 0; i < 200; ++i) rtc.update(kStep);
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(clock.timeUpdates, updatesBefore);
  EXPECT_EQ(clock.warningsStarted, 0);
  EXPECT_EQ(rtc.timeLeft(), 0.0);
  EXPECT_GT(rtc.raceTime(), 3.3);
}

TEST(RaceTimeController, EdgeLimits) {
  // A limit of 0 starts and stops the warning and times out in the first update.
  NullRaceClockView clock;
  int requests = 0;
  RaceTimeController zero(0.0, &clock, false, [&](const std::string&) { ++requests; });
  zero.update(kStep);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(clock.warningsStarted, 1);
  EXPECT_EQ(clock.warningsStopped, 1);

  // Showing the clock again during the warning stops it for good.
  NullRaceClockView clock2;
  RaceTimeController rtc(5.5, &clock2, false, nullptr);
  // 40 steps take about 0.67 s, leaving about 4.83 s on the clock.
  for (int i = 0; i < 40; ++i) rtc.update(kStep);
  EXPECT_EQ(clock2.warningsStarted, 1);
  rtc.toggleClock(true);
  rtc.toggleClock(true);
  EXPECT_EQ(clock2.warningsStopped, 1);
  EXPECT_TRUE(clock2.visible());
  // Another 6.67 s runs past the limit, here with an empty callback.
  for (int i = 0; i < 400; ++i) rtc.update(kStep);
  EXPECT_EQ(clock2.warningsStarted, 1);
}
