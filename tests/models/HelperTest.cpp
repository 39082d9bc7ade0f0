/*
 * Tests the server clock kept by Helper and its time formatters, using a virtual device clock
 * counted in milliseconds.
 */
#include <gtest/gtest.h>

#include "helper/Helper.h"
#include "platform/time/Clock.h"

TEST(Helper, ServerClockFollowsEveryPing) {
  platform::Clock::useVirtualTime(true, 100000);  // device at 100 s
  Helper::setServerTime(150);
  EXPECT_DOUBLE_EQ(Helper::getTimeInSeconds(), 150);
  platform::Clock::advance(10000);
  // The device is now at 110 s, which the first ping would make 160. The new ping replaces that
  // offset, and time runs on from 170.
  Helper::setServerTime(170);
  EXPECT_DOUBLE_EQ(Helper::getTimeInSeconds(), 170);
  platform::Clock::advance(500);
  EXPECT_DOUBLE_EQ(Helper::getTimeInSeconds(), 170.5);
  platform::Clock::useVirtualTime(false);
}

TEST(Helper, Formatters) {
  // Parts of a unit are cut off, not rounded. Minutes run past 59 where there are no hours, and
  // only the form with hours keeps a minus sign.
  struct Case {
    double ms;
    const char *ms_, *hms, *msm;
  } cases[] = {
      {59999, "00:59", "00:00:59", "0:59:999"},
      {65432, "01:05", "00:01:05", "1:05:432"},
      {6000000, "100:00", "01:40:00", "100:00:000"},
      {-61000, "01:01", "-00:01:01", "1:01:000"},
      {3723000, "62:03", "01:02:03", "62:03:000"},
      {360000000, "6000:00", "100:00:00", "6000:00:000"},
      {5, "00:00", "00:00:00", "0:00:005"},
      {600000, "10:00", "00:10:00", "10:00:000"},
      {1.001 * 1000, "00:01", "00:00:01", "0:01:000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Helper::millisecondsToTimeDisplayMinutesAndSeconds(c.ms), c.ms_) << c.ms;
    EXPECT_EQ(Helper::millisecondsToTimeDisplayHoursAndMinutesAndSeconds(c.ms), c.hms) << c.ms;
    EXPECT_EQ(Helper::millisecondsToTimeDisplayMinutesAndSecondsAndMilliseconds(c.ms), c.msm) << c.ms;
  }
}
