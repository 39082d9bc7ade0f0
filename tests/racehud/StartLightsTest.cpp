// The start lights follow the start-lights state's clock: a lamp and a
// number each second, and a sequence resumed after a pause catches up one
// step a frame.
#include <stdexcept>

#include "RaceHudFixture.h"
#include "ui/racelight/RaceLightSignal.h"

using racehudtest::RaceHudTest;

TEST_F(RaceHudTest, FiveLampsLightOneASecondWithTheNumbersCountingDown) {
  RaceLightSignal signal(5, 0.5);
  signal.start(0);
  struct Step {
    double t;
    int lamps;
    int slidingOrCurrent;
  };
  const Step steps[] = {{0.5, 0, 0}, {1.0, 1, 5}, {1.99, 1, 5}, {2.0, 2, 4}, {3.0, 3, 3}, {4.0, 4, 2}, {5.0, 5, 1}};
  for (const Step& s : steps) {
    signal.setTime(s.t);
    advanceMs(350);  // the number's slide ends
    EXPECT_EQ(signal.lampsLit(), s.lamps) << "at " << s.t << " s";
    if (s.slidingOrCurrent) {
      EXPECT_EQ(signal.countDown()->currentNumber(), s.slidingOrCurrent) << "at " << s.t << " s";
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(signal.lampOn(i), i < s.lamps) << "lamp " << i << " at " << s.t;
  }
  // Past the last lamp nothing more lights: the start is the state's call.
  signal.setTime(6.0);
  EXPECT_EQ(signal.lampsLit(), 5);
  EXPECT_EQ(signal.numbersLeft(), 0);
}

TEST_F(RaceHudTest, AResumedSequenceCatchesUpOneStepAFrame) {
  RaceLightSignal signal(5, 0.5);
  signal.start(2.5);
  EXPECT_EQ(signal.lampsLit(), 1);  // the first frame
  signal.setTime(2.5);
  EXPECT_EQ(signal.lampsLit(), 2);  // the second frame
  signal.setTime(2.9);
  EXPECT_EQ(signal.lampsLit(), 2);
  signal.setTime(3.0);
  EXPECT_EQ(signal.lampsLit(), 3);
}

TEST_F(RaceHudTest, ThreeLampsForTheTutorialAndOnlyOneToFiveAtAll) {
  RaceLightSignal three(3, 0.5);
  three.start(0);
  three.setTime(1);
  advanceMs(350);
  EXPECT_EQ(three.countDown()->currentNumber(), 3);
  EXPECT_THROW(RaceLightSignal(0, 0.5), std::invalid_argument);
  EXPECT_THROW(RaceLightSignal(6, 0.5), std::invalid_argument);
  try {
    RaceLightSignal bad(6, 0.5);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "seconds must be 1-5");
  }
}

TEST_F(RaceHudTest, ANumberSwitchedMidSlideBecomesCurrentAndTheNewOneArrives) {
  CountDown cd;
  cd.switchNumber(5);
  advanceMs(100);
  cd.switchNumber(4);
  EXPECT_EQ(cd.currentNumber(), 5);
  EXPECT_EQ(cd.slidingNumber(), 4);
  advanceMs(350);
  EXPECT_EQ(cd.currentNumber(), 4);
  cd.switchNumber(9);  // no picture: only the slide in progress ends
  EXPECT_EQ(cd.currentNumber(), 4);
  cd.dispose();
}
