#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "support/StartupFixture.h"
#include "support/Picture.h"
#include "platform/display/ImageFile.h"

namespace {
std::string field(const std::string& log, const std::string& prefix, const std::string& key) {
  std::smatch m;
  std::regex line(prefix + "[^\\n]*" + key + "=([^ \\n]*)");
  return std::regex_search(log, m, line) ? m[1].str() : std::string("<missing>");
}

std::string digits(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}
}  // namespace

using StartupScreenshot = StartupFixture;

// The running game's first picture: the HUD at the top with the player's
// name and the resources the server sent, the own track's replay below it.
TEST_F(StartupScreenshot, RunningGameShowsHudWithPlayerNameAndResources) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  const std::string shot = (root / "running.png").string();
  testsupport::GameLaunch launch;
  launch.storage = (root / "client").string();
  launch.serverPort = port;
  launch.headless = false;
  launch.extra = {"--exit-when-running", "--screenshot", shot};
  ChildProcess game(launch.args(), (root / "game.log").string());
  const int rc = game.wait(std::chrono::seconds(90));
  const std::string log = game.output();
  if (rc == 3) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(rc, 0) << log;

  const std::string name = field(log, "player:", "name");
  ASSERT_NE(name, "<missing>") << log;
  EXPECT_NE(log.find("Hey " + name), std::string::npos);
  EXPECT_EQ(field(log, "hud:", "name"), name);
  for (const char* key : {"currencyA", "currencyB", "premium"}) {
    EXPECT_EQ(digits(field(log, "hud:", key)), field(log, "player:", key)) << key;
  }

  testsupport::Picture pic;
  std::string error;
  ASSERT_TRUE(pic.read(shot, &error)) << error;
  const auto litPixel = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] > 60; };
  const auto gold = [](const std::uint8_t* p) { return p[0] > 180 && p[1] > 120 && p[2] < 90; };
  EXPECT_GT(pic.share(0, 0, 1, 0.2, litPixel), 0.25) << "the top bar is not drawn";
  EXPECT_GT(pic.share(0, 0, 1, 0.2, gold), 0.005) << "no money coin in the top bar";
  // Below it the main menu's replay of the own track (its sky), the fade
  // out of black over.
  EXPECT_GT(pic.share(0, 0.5, 1, 1, litPixel), 0.5) << "no replay of the own track below the HUD";
}
