// The shop played by script against the real local server, as a player
// reaches it: the main menu's shop button, the tabs, a car bought with its
// celebration, the back button; a picture of each step, checked.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "support/ScriptFixture.h"
#include "support/Picture.h"

namespace {
using testsupport::blueish;
using testsupport::green;
using testsupport::Picture;
bool sky(const std::uint8_t* p) { return p[2] > 160 && p[1] > 100 && p[0] < 200; }
}  // namespace

using ShopScript = ScriptFixture;

TEST_F(ShopScript, ShopTabsAndABoughtCarFromTheMainMenu) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  auto pic = [&](const std::string& name) { return (root / (name + ".png")).string(); };
  // The 960 x 640 window: the shop's tabs (cars, items, energy) sit at
  // x 168, 480, 792 and y 141.
  const std::string script =
      "state MainState 60000\n"
      "wait 2500\n"
      "tap shop 5000\n"
      "wait 1000             # faded in on the energy tab\n"
      "screenshot " +
      pic("energy") +
      "\n"
      "tapat 480 141         # items\n"
      "wait 600\n"
      "screenshot " +
      pic("items") +
      "\n"
      "tapat 168 141         # cars\n"
      "wait 600\n"
      "screenshot " +
      pic("cars") +
      "\n"
      "tap buycar.humbleracer 3000\n"
      "event ph_carbought 10000\n"
      "wait 1500             # the celebration has faded in\n"
      "screenshot " +
      pic("bought") +
      "\n"
      "tap backbutton 3000\n"
      "event tutorial.overlayclose 2000\n"
      "wait 300\n"
      "screenshot " +
      pic("menu") +
      "\n"
      "quit\n";
  const Run run = play("shop.txt", script, true);
  if (run.rc == 2 || has(run.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  EXPECT_EQ(count(run.log, "/buycar"), 1) << "one purchase sent";
  EXPECT_TRUE(has(run.log, "tracking - trackShopOpened")) << run.log;

  // Kept beside the generated assets for a look by hand.
  for (const char* n : {"energy", "items", "cars", "bought", "menu"}) {
    std::error_code ec;
    std::filesystem::copy_file(
        pic(n), std::filesystem::path(KESTRUN_ASSET_DIR).parent_path() / (std::string("script_shop_") + n + ".png"),
        std::filesystem::copy_options::overwrite_existing, ec);
  }
  Picture energy, items, cars, bought, menu;
  ASSERT_TRUE(energy.read(pic("energy")));
  ASSERT_TRUE(items.read(pic("items")));
  ASSERT_TRUE(cars.read(pic("cars")));
  ASSERT_TRUE(bought.read(pic("bought")));
  ASSERT_TRUE(menu.read(pic("menu")));
  // The shop is open on its energy tab: the top bar's green close button
  // and the video entry's blue picture, in the middle of the list.
  EXPECT_GT(energy.share(0.01, 0.01, 0.12, 0.08, green), 0.3) << "no close button";
  EXPECT_GT(energy.share(0.42, 0.55, 0.58, 0.82, blueish), 0.3) << "no video entry";
  // Each tab shows its own section in the list (below the tab row).
  EXPECT_GT(items.differsFrom(energy, 0.02, 0.3, 0.98, 0.95), 0.05);
  EXPECT_GT(cars.differsFrom(items, 0.02, 0.3, 0.98, 0.95), 0.05);
  // The celebration's sky behind the bought car.
  EXPECT_GT(bought.share(0.05, 0.35, 0.95, 0.65, sky), 0.3) << "no sky behind the car";
  // Back in the menu: no shop panel, no celebration (its dark caption panel
  // gone, the menu's replay behind).
  EXPECT_GT(menu.differsFrom(bought, 0.3, 0.82, 0.7, 0.98), 0.3);
  EXPECT_LT(menu.share(0.01, 0.01, 0.12, 0.08, green), 0.05) << "the menu's back button is hidden again";
  EXPECT_GT(menu.differsFrom(energy, 0.02, 0.3, 0.98, 0.95), 0.2);
}
