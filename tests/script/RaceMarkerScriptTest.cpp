// The scripted way into a race from the main menu, with the loading screen's
// tap and the arrow key after it: the gas marker stays in its corner instead
// of over the middle of the track where the tap was.
#include <cstdlib>
#include <string>

#include "support/Picture.h"
#include "support/ScriptFixture.h"

using RaceMarkerScript = ScriptFixture;

TEST_F(RaceMarkerScript, AfterTheLoadingScreensTapTheArrowKeysMarkerStandsInItsCorner) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  const std::string shot = (root / "race.png").string();
  const std::string script =
      "state MainState 60000\n"
      "wait 1000\n"
      "tap startrace 10000\n"
      "state RacePreviewState 15000\n"
      "tap selectcar 10000\n"
      "state GarageState 10000\n"
      "tap finalystartrace 10000\n"
      "state RaceState 15000\n"
      "state RPMGameState 30000   # the track built, the start lights on\n"
      "wait 300\n"
      "tapat 480 400          # a tap on the right half, as the loading screen asks\n"
      "wait 1000\n"
      "key 39 down\n"
      "wait 600\n"
      "screenshot " +
      shot +
      "\n"
      "key 39 up\n"
      "quit\n";
  const Run run = play("racemarker.txt", script, true);
  if (run.rc == 2 || has(run.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  testsupport::Picture pic;
  ASSERT_TRUE(pic.read(shot));
  EXPECT_LT(pic.share(0.42, 0.5, 0.58, 0.75, testsupport::green), 0.1) << "the gas marker over the track";
  // Centred on the corner, a quarter of the thumb-sized marker shows.
  EXPECT_GT(pic.share(0.96, 0.94, 1.0, 1.0, testsupport::green), 0.3) << "the gas marker in its corner";
}
