// The name popup in the running game, reached as a player reaches it: a tap
// on the player's name in the top bar, then the back key, by a play script
// in a real window.
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ScriptFixture.h"
#include "platform/display/ImageFile.h"
#include "support/Picture.h"

namespace {
using testsupport::Picture;
bool white(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool dark(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 150; }
bool green(const std::uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }
}  // namespace

TEST_F(ScriptFixture, TappingTheNameOpensTheNamePopupAndBackClosesIt) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  const std::string open = (root / "name_open.png").string(), closed = (root / "name_closed.png").string();
  Run run = play("name.txt",
                 "state MainState 60000\n"
                 "wait 2500\n"
                 "tapat 408 32\n"
                 "wait 800              # popped in\n"
                 "screenshot " +
                     open +
                     "\n"
                     "hold 16777238 50      # the back key\n"
                     "event tutorial.popupclose 2000\n"
                     "wait 300\n"
                     "screenshot " +
                     closed +
                     "\n"
                     "quit\n",
                 true);
  if (run.rc == 3 && has(run.log, "no window (")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  Picture a, b;
  std::string error;
  ASSERT_TRUE(a.read(open, &error)) << error;
  ASSERT_TRUE(b.read(closed, &error)) << error;
  const double H = a.h * 960.0 / a.w;
  // The popup stands in the window's upper part (0.05 to 0.35 of its
  // height, 0.46 of its width, centred) with its title and green OK.
  const double x0 = 480 - 0.23 * 960, x1 = 480 + 0.23 * 960, y0 = 0.05 * H, y1 = 0.35 * H;
  EXPECT_GT(a.shareInStage(x0, y0, x1, y1, white), 0.01) << "no title or counter text";
  EXPECT_GT(a.shareInStage(x0, y0, x1, y1 + 0.06 * H, green), 0.01) << "no OK button";
  // Closed, the replay's sky behind the menu shows where the dark panel stood.
  EXPECT_LT(b.shareInStage(x0, 0.15 * H, x1, y1, dark), 0.2) << "the popup is gone after the back key";
  EXPECT_LT(b.shareInStage(x0, 0.15 * H, x1, y1 + 0.06 * H, green), 0.002);
}
