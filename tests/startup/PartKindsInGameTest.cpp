// Every kind of track part, as many copies as a track may hold, between a
// "part1" to start on and one to run out on, raced in the running game to the
// finish line with gas held on the arrow key (the brake only leaning the car
// back in the air), in the car the tutorial has a newcomer buy first.
#include "RaceInGameFixture.h"

namespace {
class PartKindInGame : public RaceInGame, public ::testing::WithParamInterface<std::string> {};
}  // namespace

TEST_P(PartKindInGame, GasHeldInTheTutorialsCarReachesTheFinishLine) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  const std::string kind = GetParam();
  const auto& parts = *GameContext::Instance()->buildableTrackParts();
  ASSERT_TRUE(parts.count(kind)) << kind;
  std::vector<std::string> ids{"part1"};
  ids.insert(ids.end(), static_cast<std::size_t>(parts.at(kind)->maxAmount()), kind);
  ids.push_back("part1");
  auto track = trackOf(ids);
  const double trackEnd = track->trackData()->max().x;
  auto t = ticket(track);
  ASSERT_NE(t, nullptr);
  enterRace(t, "humbleracer");
  ASSERT_EQ(race()->sharedIngameData().carModel->carDefinition()->carId().value_or(""), "humbleracer");

  HeldKeys held;
  auto keys = arrowKeys(held);
  FrameChecks f;
  double furthest = 0;
  // Five minutes of race time at most; the slowest kind (the bulb) takes under two.
  raceToTheFinish(keys, f, 18000, furthest);
  EXPECT_TRUE(f.finished) << "stuck at " << furthest << " m of " << trackEnd << " m after " << f.racingFrames / 60
                          << " s";
  EXPECT_GT(furthest, trackEnd - 20);
  EXPECT_EQ(f.carOutside, 0) << "of " << f.racingFrames << " racing frames";
  EXPECT_EQ(f.shownFarAway, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PartKindInGame,
                         ::testing::Values("part1", "part2", "part3", "part4", "part5", "part6", "part7", "part8",
                                           "part9", "part10", "part11", "part12", "part13", "part14", "part15",
                                           "part16", "part17", "part18", "part19", "part20", "part21", "part22"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
