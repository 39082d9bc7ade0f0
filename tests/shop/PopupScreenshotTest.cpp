// Every popup kind, the shop's three tabs and the car-bought celebration
// drawn by the GL backend on a real window (under Xvfb), saved as PNG next
// to the generated assets and checked pixel by pixel.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "firebase/FCMMessage.h"
#include "helper/Helper.h"
#include "model/TrackModel.h"
#include "model/car/CarPartDefinition.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/display/ImageFile.h"
#include "support/ScreenshotWindow.h"
#include "support/ShopFixture.h"
#include "ui/list/VerticalDirectionList.h"
#include "ui/overlay/car/CarBoughtOverlay.h"
#include "ui/overlay/car/CarPicture.h"
#include "ui/overlay/shop/ShopOverlay.h"
#include "ui/overlay/shop/TabBarView.h"
#include "ui/overlay/shop/TabView.h"
#include "ui/popup/BoostTrackHintPopup.h"
#include "ui/popup/CarMessagePopup.h"
#include "ui/popup/CloseAppPopup.h"
#include "ui/popup/ConnectionPopup.h"
#include "ui/popup/ExtendTrackPopup.h"
#include "ui/popup/FetchAdRewardPopup.h"
#include "ui/popup/GotBoostedPopup.h"
#include "ui/popup/HurryMaintenancePopup.h"
#include "ui/popup/InputPopup.h"
#include "ui/popup/InvoicePopup.h"
#include "ui/popup/ItemBoughtPopup.h"
#include "ui/popup/LevelUpPopup.h"
#include "ui/popup/PlayerListPopup.h"
#include "ui/popup/ResourceRewardPopup.h"
#include "ui/popup/ShowCarUpgradeHint.h"
#include "ui/popup/TrackUpgradedPopup.h"
#include "ui/popup/WatchAdForRaceBonusPopup.h"
#include "support/Picture.h"

namespace fs = std::filesystem;

namespace {
using Shot = testsupport::Picture;

// Shares one window and GL context across the suite, while stage content, contexts and frame hook
// are set up anew for each test. shootPopup() is the usual way in: it shows a popup, runs frames,
// calls shoot() and checks the picture.
class PopupScreenshotTest : public shoptest::ShopTest {
 protected:
  // Opened once per suite and not per test; TearDownTestSuite() releases it, so it does not live
  // on until static destruction.
  static void SetUpTestSuite() { loop = testsupport::openScreenshotWindow(); }
  static void TearDownTestSuite() { loop.reset(); }
  void SetUp() override {
    // Skipping returns from SetUp() and the test body does not run, but TearDown() still does, so
    // it must cope with a set-up that stopped here.
    if (!loop->ok()) GTEST_SKIP() << "no OpenGL ES context here: " << loop->error();
    // The provider outlives a single test, so it is created only when none exists yet.
    if (!TextureProvider::Instance()) TextureProvider::init({}, TextureProvider::defaultFolder(), 1);
    // With virtual time the animations depend on the frames that were run and not on the machine's
    // speed, so a picture is taken at the same point each time.
    platform::Clock::useVirtualTime(true);
    platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
    auto& st = loop->stage();
    st.removeChildren();
    st.setColor(0x000000);
    LayerContext::setWindowSize(960, 540);
    // Moves the tweens on by each frame's seconds; without it runFrames() would draw, but popups
    // and overlays would stay at the start of their animations.
    hook = platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
    // The contexts are built on the window's own stage, which is why the base class's SetUp() is
    // not called here.
    makeContexts(&st);
    // Something to see under the popups' dimmed backdrop.
    auto sky = std::make_shared<platform::Quad>(960, 540, 0x2050A0);
    layers->layerGameNONEBG()->addChild(sky);
  }
  void TearDown() override {
    // The id is still 0 when SetUp() skipped before adding the hook.
    if (hook) platform::removeFrameHook(hook);
    shoptest::ShopTest::TearDown();
  }
  // Saves the window as a PNG beside the asset folder and reads that file back, so the checks
  // judge the picture as saved. When this fails, the test is marked as failed and the returned
  // picture can have no pixels; callers must test px before they look at any.
  Shot shoot(const std::string& name) {
    const std::string out = (fs::path(KESTRUN_ASSET_DIR).parent_path() / ("shop_" + name + ".png")).string();
    EXPECT_TRUE(loop->saveScreenshot(out)) << out;
    Shot s;
    std::string err;
    EXPECT_TRUE(s.read(out, &err)) << err;
    return s;
  }
  // Shows the popup, lets it pop in, shoots it and checks that its panel
  // and its title are drawn over the dimmed window; then closes it.
  Shot shootPopup(const std::string& name, std::shared_ptr<KPopup> popup) {
    // The popup goes in by shared pointer and is kept here too, so its panel and title can still
    // be measured after the frames have run.
    layers->showPopup(popup);
    loop->runFrames(28);  // popped in
    Shot s = shoot(name);
    // The failure has been recorded already; going on would look up pixels in an empty picture.
    if (s.px.empty()) return s;
    // The bounds are used directly as pixel areas of the picture.
    const auto panel = popup->contentContainer()->getBounds(nullptr);
    const auto title = popup->title()->getBounds(nullptr);
    EXPECT_GT(s.lit(title), 20) << name << ": title text";
    EXPECT_GT(s.lit(panel), 200) << name << ": content";
    // Outside the popup the sky shows dimmed by the backdrop.
    EXPECT_LT(s.sum(3, 536), 0x20 + 0x50 + 0xA0) << name;
    // The sky's colour adds up to 32 + 80 + 160 = 272, so a dimmed corner must lie between 1 and
    // 271. 272 would mean no backdrop, 0 no sky behind it.
    EXPECT_GT(s.sum(3, 536), 0) << name;
    // Only the panel is hashed, so two popups count as different by their own content and not by
    // what lies around them.
    shots.insert(s.hash(panel));
    // Closes only this popup: should another one be current by now, it is left alone.
    if (layers->currentPopup() == popup) layers->closeCurrentPopup();
    // Lets the closing take effect before the next popup is shown.
    loop->runFrames(2);
    return s;
  }
  static inline std::unique_ptr<platform::Loop> loop;
  platform::FrameHookId hook = 0;
  // Hashes of the panels shot in this test; equal panels fall together into one entry.
  std::set<std::size_t> shots;
};
}  // namespace

TEST_F(PopupScreenshotTest, EveryPopupKind) {
  auto cars = GameContext::Instance()->availableCarDefinitions();
  nlohmann::json t1 = {{"_id", "t1"},
                       {"level", 2},
                       {"trackpartids", {"a", "b"}},
                       {"resourceperhour", {{"currencyB", 12}}},
                       {"maxbank", {{"currencyB", 100}}},
                       {"costnextsegment", {{"currencyA", 1500}}}};
  // The same track one level up with three parts instead of two, so the upgrade popup has two
  // states to compare.
  nlohmann::json t2 = t1;
  t2["level"] = 3;
  t2["trackpartids"] = {"a", "b", "c"};
  // 3700 seconds is an hour and 100 seconds from now, so the car is still in maintenance when its
  // popup is drawn.
  nlohmann::json maint = {
      {"id", "db1"}, {"carid", "rookie"}, {"inmaintenanceuntil", Helper::getTimeInSeconds() + 3700}};
  auto inMaintenance = std::make_shared<CarDefinition>();
  inMaintenance->initFromObject(&maint);
  CarPartDefinition part("engine");
  auto boost = GotBoostedPopup::check(FCMMessage(nlohmann::json{{"type", "boost"},
                                                                {"title", "boost.headline"},
                                                                {"description", "boost.description"},
                                                                {"descriptionparams", {{"name", "Eve"}}},
                                                                {"targetplayerid", "pEve"}}));
  // The entry below dereferences boost, so the test has to stop here when the message was not
  // accepted.
  ASSERT_TRUE(boost);
  std::vector<BasePlayerModel> players;
  for (const char* n : {"Ann", "Bob", "Cid"}) players.emplace_back(nlohmann::json{{"_id", n}, {"playername", n}});

  // Holds factories and not finished popups, so each one is built just before it is shown. The
  // name goes into the PNG's file name, so a duplicate would overwrite an earlier picture. The
  // lambdas refer to the locals above, which outlive the loop.
  const std::vector<std::pair<std::string, std::function<std::shared_ptr<KPopup>()>>> kinds = {
      {"input", [] { return std::make_shared<InputPopup>("Send a message", nullptr, "Hello there", 0, 140, true); }},
      {"playerlist",
       [&] { return std::make_shared<PlayerListPopup>("Players", players, nullptr, 0.66 * 960, 0.66 * 540); }},
      {"gotboosted", [&] { return std::make_shared<GotBoostedPopup>(*boost); }},
      {"connection", [] { return std::make_shared<ConnectionPopup>(nullptr); }},
      {"boosthint", [] { return std::make_shared<BoostTrackHintPopup>("Eve", nullptr); }},
      {"carupgradehint", [&] { return std::make_shared<ShowCarUpgradeHint>(part); }},
      {"levelup", [] { return std::make_shared<LevelUpPopup>(3, Resources(500, 0, 5)); }},
      {"trackupgraded",
       [&] {
         return std::make_shared<TrackUpgradedPopup>(std::make_shared<TrackModel>(t1),
                                                     std::make_shared<TrackModel>(t2));
       }},
      {"carmessage",
       [&] {
         // The entry is dereferenced, so the fixture's car definitions must contain "dunebuggy".
         return std::make_shared<CarMessagePopup>(*cars["dunebuggy"], "Available at level 3", "A fast car", [] {});
       }},
      {"closeapp", [] { return std::make_shared<CloseAppPopup>(); }},
      {"invoice_fillup", [] { return std::make_shared<InvoicePopup>(Resources(3000, 0, 0), 5, true, nullptr); }},
      {"invoice_shop", [] { return std::make_shared<InvoicePopup>(Resources(0, 0, 50), 20, false, nullptr); }},
      {"extendtrack", [&] { return std::make_shared<ExtendTrackPopup>(TrackModel(t1), nullptr); }},
      {"hurry", [&] { return std::make_shared<HurryMaintenancePopup>(inMaintenance, nullptr, nullptr); }},
      {"fetchadreward", [] { return std::make_shared<FetchAdRewardPopup>(); }},
      {"racebonus", [] { return std::make_shared<WatchAdForRaceBonusPopup>(nullptr, nullptr); }},
      {"itembought", [] { return std::make_shared<ItemBoughtPopup>(SimpleItem("moremoneytoken", 1)); }},
      {"resourcereward", [] { return std::make_shared<ResourceRewardPopup>(Resources(250, 3, 5)); }},
  };
  for (const auto& [name, make] : kinds) {
    // Names the kind in each failure from inside shootPopup(), which would otherwise point to the
    // same lines for all of them.
    SCOPED_TRACE(name);
    shootPopup(name, make());
  }
  // 18 kinds need 18 different hashes. The two invoices must differ as well, and a kind whose
  // picture could not be read also makes the count fall short.
  EXPECT_EQ(shots.size(), kinds.size()) << "every kind looks different";
}

TEST_F(PopupScreenshotTest, ShopTabsAndTheCarBoughtCelebration) {
  setPlayer(2500, 0, 30, 3, {"rookie"});
  auto shop = ShopOverlay::open(ShopOverlay::STATE_CARS);
  std::set<std::size_t> lists;
  // Measured once and used for all tabs, so the list area has to stay in place when the tab
  // changes.
  const auto list = shop->list()->getBounds(nullptr);
  for (const char* tab : {ShopOverlay::STATE_CARS, ShopOverlay::STATE_ITEM, ShopOverlay::STATE_PREM}) {
    shop->tabBar()->switchContent(tab);
    // Gives the new section and the stripes time to settle before the picture is taken.
    loop->runFrames(45);
    Shot s = shoot(std::string("tab_") + tab);
    if (s.px.empty()) return;
    // Hashes just the list area; the tab bar changes with each tab and would make the pictures
    // differ even with the same entries.
    lists.insert(s.hash(list));
    EXPECT_GT(s.lit(list), 500) << tab << ": entries drawn";
    // The selected tab's stripe is brighter than the others'.
    for (const char* other : {ShopOverlay::STATE_CARS, ShopOverlay::STATE_ITEM, ShopOverlay::STATE_PREM}) {
      // One side is made a std::string so that the texts are compared and not two pointers.
      if (std::string(other) == tab) continue;
      const auto a = shop->tabBar()->tab(tab)->stripe()->getBounds(nullptr);
      const auto b = shop->tabBar()->tab(other)->stripe()->getBounds(nullptr);
      // Compares the pixel at the middle of each stripe. Each of the three tabs is held against
      // the two others, so a stripe that is always bright fails once its tab is not selected.
      EXPECT_GT(s.sum(static_cast<int>(a.x + a.width / 2), static_cast<int>(a.y + a.height / 2)),
                s.sum(static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height / 2)))
          << tab << " over " << other;
    }
    const auto bar = shop->tabBar()->getBounds(nullptr);
    EXPECT_GT(s.lit(bar), 100) << "tab texts";
  }
  EXPECT_EQ(lists.size(), 3u) << "each tab shows its own section";

  // Shown while the shop is still open; the 90 frames cover the car's slide, which must have
  // reached its place for the last check.
  layers->showOverlay(std::make_shared<CarBoughtOverlay>("dunebuggy"));
  loop->runFrames(90);
  Shot s = shoot("carbought");
  if (s.px.empty()) return;
  // Null when another overlay is current, so the check below has to come before the first use.
  auto overlay = std::dynamic_pointer_cast<CarBoughtOverlay>(layers->getCurrentOverlay());
  ASSERT_NE(overlay, nullptr);
  EXPECT_GT(s.lit(overlay->headline()->getBounds(nullptr)), 50) << "headline";
  // Measured after the slide, so the area is the one the car takes up in the picture.
  const auto car = overlay->carPicture()->getBounds(nullptr);
  EXPECT_GT(s.lit(car), 50) << "the car slid in";
}
