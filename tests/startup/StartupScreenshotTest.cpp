#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "platform/display/ImageFile.h"

namespace {
std::string field(const std::string& log, const std::string& prefix, const std::string& key) {
  std::smatch m;
  std::regex line(prefix + "[^\\n]*" + key + "=([^ \\n]*)");
  return std::regex_search(log, m, line) ? m[1].str() : std::string("<missing>");
}

std::string digits(const std::string& s) {
  std::string d;
  for (char c : s) if (c >= '0' && c <= '9') d += c;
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
  ChildProcess game({KESTRUN_GAME_EXE, "--assets", KESTRUN_ASSET_DIR, "--storage", (root / "client").string(),
                     "--server", "http://127.0.0.1:" + std::to_string(port), "--exit-when-running", "--no-tutorial", "--frame-clock", "--screenshot",
                     shot},
                    (root / "game.log").string());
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

  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  std::string error;
  ASSERT_TRUE(platform::readImageFile(shot, w, h, px, error)) << error;
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
  int barLit = 0, barGold = 0, barTotal = 0, belowLit = 0, belowTotal = 0;
  for (int y = 0; y < h; y += 2) {
    for (int x = 0; x < w; x += 2) {
      const std::uint8_t* p = at(x, y);
      const bool lit = p[0] + p[1] + p[2] > 60;
      if (y < h / 5) {
        ++barTotal;
        barLit += lit;
        barGold += p[0] > 180 && p[1] > 120 && p[2] < 90;
      } else if (y > h / 2) {
        ++belowTotal;
        belowLit += lit;
      }
    }
  }
  EXPECT_GT(barLit, barTotal / 4) << "the top bar is not drawn";
  EXPECT_GT(barGold, barTotal / 200) << "no money coin in the top bar";
  // Below it the main menu's replay of the own track (its sky), the fade
  // out of black over.
  EXPECT_GT(belowLit, belowTotal / 2) << "no replay of the own track below the HUD";
}
