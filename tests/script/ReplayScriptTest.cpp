// The replays behind the menus in the running game, played by script: the
// main menu over the own track, the race preview over the offered track, and the main menu's replay built anew after coming back.
#include <cstdlib>
#include <string>

#include "support/Picture.h"
#include "support/ScriptFixture.h"

namespace {
using testsupport::Picture;
bool sky(const std::uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 40; }
// The street's grey: no colour cast, neither dark nor cloud white.
bool street(const std::uint8_t* p) {
  const int r = p[0], g = p[1], b = p[2];
  return r > 50 && r < 200 && std::abs(r - g) < 20 && std::abs(g - b) < 20 && std::abs(r - b) < 20;
}
}  // namespace

using ReplayScript = ScriptFixture;

TEST_F(ReplayScript, MainMenuAndPreviewShowTheirTracksReplayingBehind) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  auto pic = [&](const char* name) { return (root / name).string(); };
  const Run run = play("replays.txt",
                       "state MainState 60000\n"
                       "wait 3500            # built behind the warp, the warp faded\n"
                       "screenshot " +
                           pic("main.png") +
                           "\n"
                           "tap startrace 10000\n"
                           "state RacePreviewState 15000\n"
                           "wait 3500\n"
                           "screenshot " +
                           pic("preview.png") +
                           "\n"
                           "tap backbutton 10000\n"
                           "state MainState 10000\n"
                           "wait 2500\n"
                           "quit\n",
                       true);
  if (run.rc == 3 && has(run.log, "no window (")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  // Main menu, preview, main menu again: each built its own replay.
  EXPECT_EQ(count(run.log, "replay: track '"), 3) << run.log;
  EXPECT_TRUE(has(run.log, "the camera gliding along it")) << "a new player's own track has no ghosts";
  EXPECT_FALSE(has(run.log, "physics world is running")) << "each screen's world went with it";

  Picture main, preview;
  ASSERT_TRUE(main.read(pic("main.png")));
  ASSERT_TRUE(preview.read(pic("preview.png")));
  // Behind the menu's buttons: the sky over the upper half, the own track's
  // street below the camera's anchor.
  EXPECT_GT(main.share(0.15, 0.15, 0.85, 0.5, sky), 0.5) << "no sky behind the menu";
  EXPECT_GT(main.share(0.1, 0.6, 0.85, 0.95, street), 0.05) << "no track behind the menu";
  EXPECT_GT(preview.share(0.0, 0.3, 1.0, 0.9, sky), 0.3) << "no sky behind the preview";
}
