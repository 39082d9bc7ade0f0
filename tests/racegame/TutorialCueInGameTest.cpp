// The cue the tutorial's race sequences start on ("tutorial.rpmgamestarted":
// the controls, the flying controls with the lean try-out, the orbs) comes
// once the race stands on the screen: its bubbles, which pause the race,
// never stand over the loading warp's empty sky.
#include "RaceGameFixture.h"

#include "view/background/LoadingWarp.h"
#include "view/racetrack/RaceTrackCinema.h"

using flowtest::Shot;
using racegametest::RaceGameTest;

namespace {
// The warp's three sky layers added over each other: nearly white.
bool warpWhite(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 600 && p[2] >= p[0]; }
}  // namespace

TEST_F(RaceGameTest, TheTutorialsRaceCueComesOnceTheTrackIsOnTheScreen) {
  // A player before the quests: the loading screen takes no tap, so the
  // start lights begin while the warp still fades.
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  runFor(1.5);
  ASSERT_TRUE(tapWhenThere("startrace"));
  ASSERT_TRUE(waitState("RacePreviewState")) << gameState();
  ASSERT_TRUE(tapWhenThere("selectcar"));
  ASSERT_TRUE(waitState("GarageState")) << gameState();
  runFor(0.5);
  int cues = 0;
  std::string stateAtCue;
  bool builtAtCue = false, warpAtCue = true;
  bool warpSeenInTheLights = false;
  GlobalEventDispatcher::Instance().addEventListener("tutorial.rpmgamestarted", this, [&](platform::Event&) {
    ++cues;
    stateAtCue = raceState();
    auto* c = dynamic_cast<RaceTrackCinema*>(race()->sharedIngameData().raceTrackCinema.get());
    builtAtCue = c && c->built();
    warpAtCue = c && c->warp() && c->warp()->parent();
  });
  ASSERT_TRUE(tapWhenThere("finalystartrace"));
  ASSERT_TRUE(waitState("RaceState", 30)) << gameState();
  ASSERT_TRUE(runUntil(
      [&] {
        if (raceState() == "RPMGame" && cues == 0) {
          auto* c = dynamic_cast<RaceTrackCinema*>(race()->sharedIngameData().raceTrackCinema.get());
          warpSeenInTheLights |= c && c->warp() && c->warp()->parent();
        }
        return cues > 0;
      },
      60))
      << raceState();
  EXPECT_TRUE(warpSeenInTheLights) << "the case under test: the lights began behind the warp";
  EXPECT_EQ(cues, 1);
  EXPECT_EQ(stateAtCue, "RPMGame");
  EXPECT_TRUE(builtAtCue);
  EXPECT_FALSE(warpAtCue) << "the cue came while the loading warp still covered the race";
  if (drawn()) {
    // What a bubble coming now stands over: the race's sky and track.
    Shot s = shot("tutorial-cue");
    EXPECT_LT(s.share(0, 0, 1, 1, warpWhite), 0.2) << "the warp's white sky";
    EXPECT_GT(s.share(0, 0, 1, 0.5, [](const std::uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 40; }), 0.3)
        << "no blue sky";
  }
  GlobalEventDispatcher::Instance().removeEventListener("tutorial.rpmgamestarted", this);
}
