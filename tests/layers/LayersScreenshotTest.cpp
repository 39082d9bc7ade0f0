#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "context/GameContext.h"
#include "model/GameRules.h"
#include "model/PlayerModel.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/display/ImageFile.h"
#include "platform/time/Clock.h"
#include "support/LayersFixture.h"
#include "support/ScreenshotWindow.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/loading/AppLoading.h"
#include "ui/popup/KPopup.h"
#include "view/background/BackgroundSky.h"
#include "support/Picture.h"

namespace fs = std::filesystem;

namespace {
using Shot = testsupport::Picture;

class OkPopup : public KPopup {
 public:
  OkPopup() : KPopup("Level up", 400, 240, true) {
    addButton("OK", [this](KButton&) { close(); });
  }
};

// The layers on a real GL window (under Xvfb or SDL's offscreen driver).
// One window for the suite: the loaded textures live in its GL context.
class LayersScreenshotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { loop = testsupport::openScreenshotWindow(); }
  static void TearDownTestSuite() { loop.reset(); }
  void SetUp() override {
    if (!loop->ok()) GTEST_SKIP() << "no OpenGL ES context here: " << loop->error();
    platform::Clock::useVirtualTime(true);
    layerstest::ensureTextures();
    auto& st = loop->stage();
    st.removeChildren();
    st.setColor(0x000000);
    LayerContext::setWindowSize(static_cast<int>(st.stageWidth()), static_cast<int>(st.stageHeight()));
    ApplicationContext::init(&st);
    LayerContext::init(&st);
    hook = platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
  }
  void TearDown() override {
    if (hook) platform::removeFrameHook(hook);
    AppLoading::close();
    PlayerHUD::destroyForTests();
    GameContext::destroyForTests();
    LayerContext::destroyForTests();
    ApplicationContext::destroyForTests();
    BaseRenderer::setRenderEventSource(nullptr);
    platform::TweenManager::instance().clear();
    GlobalEventDispatcher::Instance().removeAllEventListeners();
    platform::Clock::useVirtualTime(false);
  }
  Shot shoot(const std::string& name) {
    const std::string out = (fs::path(KESTRUN_ASSET_DIR).parent_path() / name).string();
    EXPECT_TRUE(loop->saveScreenshot(out));
    Shot s;
    std::string err;
    EXPECT_TRUE(s.read(out, &err)) << err;
    return s;
  }
  static inline std::unique_ptr<platform::Loop> loop;
  platform::FrameHookId hook = 0;
};
}  // namespace

TEST_F(LayersScreenshotTest, HudOverTheLayerStackWithAPopup) {
  auto* layers = LayerContext::Instance();
  layers->layerGameNONEBG()->addChild(std::make_shared<platform::Quad>(960, 540, 0x2040A0));  // sky
  auto ground = std::make_shared<platform::Quad>(960, 200, 0x20A040);
  ground->setY(340);
  layers->layerGameBG()->addChild(ground);
  auto car = std::make_shared<platform::Quad>(120, 80, 0xE02020);
  car->setPosition(790, 400);
  layers->layerGame()->addChild(car);

  GameContext::init();
  GameContext::Instance()->setGameRules(std::make_shared<GameRules>());
  nlohmann::json player = {{"_id", "p1"},
                           {"playername", "Rita"},
                           {"level", 12},
                           {"resources", {{"currencyA", 4200}, {"currencyB", 310}, {"premium", 25}}}};
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(player));
  PlayerHUD* hud = PlayerHUD::create();
  hud->initBackButton(std::string("Back"), nullptr);
  layers->showPopup(std::make_shared<OkPopup>());
  loop->runFrames(90);  // pop-in, count-up, the deferred player event

  Shot s = shoot("layers_hud_popup.png");
  ASSERT_EQ(s.w, 960);
  ASSERT_EQ(s.h, 540);
  // Under the popup's dimming backdrop the stack keeps its order and colours.
  EXPECT_GT(s.b(100, 300), s.r(100, 300) + 20) << "opaque background: sky blue";
  EXPECT_GT(s.g(100, 450), s.r(100, 450) + 20) << "background layer: green ground";
  EXPECT_GT(s.r(850, 440), s.g(850, 440) + 20) << "game layer drawn above the ground";
  EXPECT_LT(s.sum(850, 440), 0xE0 + 0x20 + 0x20) << "and dimmed by the backdrop";
  // The HUD on the UI layer: the green back button at the top left, the
  // counters along the top right.
  const int bx = 3 + 20, by = static_cast<int>(hud->backButton()->y()) + 30;  // on the face, left of its label
  EXPECT_GT(s.g(bx, by), s.r(bx, by)) << "back button";
  const int barH = static_cast<int>(hud->height());
  EXPECT_GT(s.lit(250, 0, 960, barH), 0) << "player box and counters show something";
  // The popup itself is not dimmed: its green OK button at its bottom centre.
  auto* popup = dynamic_cast<KPopup*>(layers->currentPopup().get());
  ASSERT_NE(popup, nullptr);
  const auto ok = popup->buttons().front()->getBounds(nullptr);
  const int ox = static_cast<int>(ok.x + ok.width / 2), oy = static_cast<int>(ok.y + ok.height / 2);
  EXPECT_GT(s.g(ox, oy), s.r(ox, oy) + 20) << "OK button";
  EXPECT_GT(s.sum(ox, oy), s.sum(bx, by) + 40) << "brighter than the dimmed HUD button";
  // The black panel in the popup's middle, its white title above.
  EXPECT_LT(s.sum(480, 300), 150);
  EXPECT_GT(s.lit(280, 150, 680, 150 + static_cast<int>(layers->getButtonHeight())), 20) << "title text";
}

TEST_F(LayersScreenshotTest, StartUpLoadingScreen) {
  AppLoading::create();
  AppLoading::setState("Loading", 0.5);
  loop->runFrames(3);
  Shot s = shoot("layers_loading.png");
  ASSERT_EQ(s.w, 960);
  auto& bar = AppLoading::Instance()->progressBar();
  const auto box = bar->getBounds(nullptr);
  const auto fill = bar->bar()->getBounds(nullptr);
  const int cy = static_cast<int>(fill.y + fill.height / 2);
  const int filledX = static_cast<int>(fill.x + fill.width / 2);
  const int emptyX = static_cast<int>(fill.x + fill.width + (box.x + box.width - fill.x - fill.width) / 2);
  EXPECT_GT(s.sum(filledX, cy), 60) << "the filled half of the bar is drawn";
  EXPECT_NE(s.sum(filledX, cy), s.sum(emptyX, cy)) << "the fill differs from the bar's empty background";
  EXPECT_GT(s.sum(emptyX, cy), 0) << "the bar's background is drawn";
  EXPECT_LT(s.sum(480, 100), 30) << "the rest of the screen stays black";
  EXPECT_NEAR(box.y + box.height, 540 - 54, 1);
  const auto text = AppLoading::Instance()->statusText()->getBounds(nullptr);
  EXPECT_GT(s.lit(static_cast<int>(text.x), static_cast<int>(text.y), static_cast<int>(text.x + text.width),
                  static_cast<int>(text.y + text.height)),
            10)
      << "status line";
}

TEST_F(LayersScreenshotTest, BloomRendererShowsTheGameLayerWithAGlow) {
  auto* layers = LayerContext::Instance();
  auto block = std::make_shared<platform::Quad>(200, 200, 0xC02020);
  block->setPosition(380, 170);
  layers->layerGame()->addChild(block);
  layers->setPerformanceIndex(0);
  loop->runFrames(3);
  Shot glow = shoot("layers_bloom.png");
  layers->setPerformanceIndex(1);
  loop->runFrames(3);
  Shot plain = shoot("layers_plain.png");
  EXPECT_GT(glow.r(480, 270), 150) << "the sharp frame is drawn";
  EXPECT_GE(glow.r(480, 270), plain.r(480, 270)) << "the glow adds light";
  EXPECT_EQ(plain.r(590, 270), 0) << "nothing beside the block without the glow";
  EXPECT_GT(glow.r(584, 270), 0) << "the blurred copy spills over the block's edge";
  EXPECT_LT(glow.r(20, 20), 5) << "far from the block the screen stays black";
}

// The race's sky is one picture repeated sideways; where two tiles meet the
// window shows the same sky on both sides, not a dark line from the top
// edge down to the horizon.
TEST_F(LayersScreenshotTest, TheSkyTilesMeetWithoutASeam) {
  auto sky = std::make_shared<BackgroundSky>(960, 540);
  LayerContext::Instance()->layerGameBG()->addChild(sky);
  // Shift the tiles so that one edge between two of them falls at x 480.
  const float tileW = sky->tileRect().width;
  ASSERT_GT(tileW, 480);
  sky->setCamX(480 - sky->tileRect().x);
  loop->runFrames(2);
  Shot s = shoot("layers_sky_seam.png");
  ASSERT_EQ(s.w, 960);
  // Every column of the sky against the columns 3 pixels either side, row
  // by row down the sky: a seam is a column clearly darker than both.
  int worst = 0, worstX = -1;
  for (int x = 3; x < s.w - 3; ++x) {
    int darker = 0;
    for (int y = 5; y < 300; ++y) darker += s.sum(x, y) + 30 < std::min(s.sum(x - 3, y), s.sum(x + 3, y));
    if (darker > worst) worst = darker, worstX = x;
  }
  EXPECT_LT(worst, 20) << "a dark seam at x " << worstX << " in " << worst << " of 295 rows";
}
