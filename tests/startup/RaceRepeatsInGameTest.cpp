// A race driven the same way twice in one game plays the same, frame for
// frame: what the first race and the menu between them leave behind (random
// numbers drawn by the replay behind the menu, pooled pictures, the physics
// world's history) must not change where the car goes.
#include <array>
#include <vector>

#include "RaceInGameFixture.h"

TEST_F(RaceInGame, TheSameRaceDrivenTwiceInOneGamePlaysTheSameFrameForFrame) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  // The car's position, angle and velocity on every racing frame.
  using Trace = std::vector<std::array<float, 5>>;
  auto drive = [&](Trace& trace) {
    auto t = ticket(longestLegalTrackInTurns());
    ASSERT_NE(t, nullptr);
    enterRace(t);
    HeldKeys held;
    auto keys = arrowKeys(held);
    FrameChecks f;
    auto check = checker(f);
    // Forty seconds: past the first resource building (whose fall shakes the
    // camera) and the bridges after it, whose planks wake as they come in view.
    runUntil([&] { return f.racingFrames >= 2400; }, 120,
             [&] {
               keys();
               const int before = f.racingFrames;
               check();
               if (f.racingFrames == before) return;
               b2Body* b = race()->sharedIngameData().carModel->carBody();
               trace.push_back({b->GetPosition().x, b->GetPosition().y, b->GetAngle(), b->GetLinearVelocity().x,
                                b->GetLinearVelocity().y});
             });
    releaseKeys(held);
    request("gsm_main");
    ASSERT_TRUE(inState("MainState"));
  };
  Trace first, second;
  drive(first);
  if (HasFatalFailure()) return;
  ASSERT_EQ(first.size(), 2400u);
  EXPECT_GT(first.back()[0] - first.front()[0], 200) << "the car hardly moved";
  // The main menu with its replay for a few seconds between the races.
  runUntil([] { return false; }, 3);
  drive(second);
  if (HasFatalFailure()) return;
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i], second[i]) << "the races part on racing frame " << i << " at x " << first[i][0] << " m";
}
