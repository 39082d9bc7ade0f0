// The race's glow over the light parts of a track, played by script against
// the local server: every track ends on snow and ice and runs out on ice,
// and the glow (a blurred copy of the frame added on top) must not turn them
// into a band of full white that swallows the car.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Picture.h"
#include "support/ScriptFixture.h"

namespace {
bool fullWhite(const std::uint8_t* p) { return p[0] >= 250 && p[1] >= 250 && p[2] >= 250; }
}  // namespace

class RaceGlowScript : public ScriptFixture {};

TEST_F(RaceGlowScript, TheIceAtTheFinishAndItsRunOutAreNoWhiteBand) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  const std::string finish = (root / "finish.png").string(), rolled = (root / "runout.png").string();
  Run run = ScriptFixture::finish(*launch("glow.txt",
                                          std::string(INTO_THE_RACE_FROM_MAIN_MENU) +
                                              "drive 600000        # to the finish line, as a player drives\n"
                                              "screenshot " +
                                              finish +
                                              "\n"
                                              "wait 700            # the car rolls on over the run-out\n"
                                              "screenshot " +
                                              rolled +
                                              "\n"
                                              "quit\n",
                                          true, false));
  if (run.rc == 2 || has(run.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  for (const std::string& name : {finish, rolled}) {
    testsupport::Picture p;
    ASSERT_TRUE(p.read(name)) << name;
    EXPECT_LT(p.share(0, 0, 1, 1, fullWhite), 0.03) << name << ": full white share of the race frame";
  }
}
