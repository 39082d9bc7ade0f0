// The longest track a player can build (every catalogue part as often as a
// track may hold it: 69 parts, over ten kilometres, the kinds taken in turns)
// raced in the running game to its finish line with gas held on the arrow
// key, the brake only leaning the car back in the air, in the car the
// tutorial has a newcomer buy first. The race plays the same every time it
// is driven this way, so one pass stands for all.
#include "RaceInGameFixture.h"

TEST_F(RaceInGame, GasHeldOverTheLongestLegalTrackInTheTutorialsCarReachesTheFinishLine) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  auto track = longestLegalTrackInTurns();
  const double trackEnd = track->trackData()->max().x;
  ASSERT_GT(trackEnd, 10000);  // metres
  EXPECT_EQ(track->trackpartids().size(), 69u);
  auto t = ticket(track);
  ASSERT_NE(t, nullptr);
  enterRace(t, "humbleracer");
  ASSERT_EQ(race()->sharedIngameData().carModel->carDefinition()->carId().value_or(""), "humbleracer");
  RaceTrackCinema* c = cinema();
  ASSERT_NE(c, nullptr);
  const int total = c->trackView()->occludedCenter()->numChildren();

  HeldKeys held;
  auto keys = arrowKeys(held);
  FrameChecks f;
  double furthest = 0;
  // Twenty minutes of race time at most; the car takes about eleven.
  raceToTheFinish(keys, f, 72000, furthest);
  ASSERT_TRUE(f.finished) << "stuck at " << furthest << " m of " << trackEnd << " m after " << f.racingFrames / 60
                          << " s";
  EXPECT_GT(furthest, trackEnd - 20);
  EXPECT_EQ(f.carOutside, 0) << "of " << f.racingFrames << " racing frames";
  EXPECT_EQ(f.shownFarAway, 0);
  EXPECT_GT(f.maxShown, 0);
  EXPECT_LT(f.maxShown, total / 10) << "of " << total;
  keys = driver([&](bool, bool) {});
  releaseKeys(held);
  leaveFinishedRace();
}
