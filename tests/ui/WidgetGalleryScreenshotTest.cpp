#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/GlobalEventDispatcher.h"
#include "platform/app/Loop.h"
#include "platform/display/ImageFile.h"
#include "platform/display/TiledImage.h"
#include "platform/time/Clock.h"
#include "support/UiScreenshotTest.h"
#include "ui/BackgroundHelper.h"
#include "ui/ButtonFactory.h"
#include "ui/CountUpLabel.h"
#include "ui/InfoBadgeView.h"
#include "ui/KButton.h"
#include "ui/KLabeledIcon.h"
#include "ui/KLabeledToggleButton.h"
#include "ui/ShadowTextField.h"
#include "ui/TextfieldFactory.h"
#include "ui/ThreeScaleImage.h"
#include "ui/UIHelper.h"
#include "ui/animation/FunkyBackground.h"
#include "ui/list/HorizontalDirectionList.h"
#include "ui/list/VerticalDirectionList.h"
#include "support/Picture.h"

namespace fs = std::filesystem;

namespace {
constexpr std::uint32_t kBackground = 0x102030;

using Shot = testsupport::Picture;

// How many pixels of a rectangle differ clearly from the background.
int drawn(const Shot& s, const platform::Rectangle& r) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height) && y < s.h; ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width) && x < s.w; ++x) {
      const std::uint32_t c = s.rgb(x, y);
      int d = 0;
      for (int b = 0; b < 24; b += 8)
        d += std::abs(static_cast<int>((c >> b) & 0xFF) - static_cast<int>((kBackground >> b) & 0xFF));
      if (d > 40) ++n;
    }
  return n;
}

template <typename T>
std::shared_ptr<T> put(platform::DisplayObjectContainer& stage, std::shared_ptr<T> o, float x, float y) {
  o->setPosition(x, y);
  stage.addChild(o);
  return o;
}
}  // namespace

// The generated art when the build has it, so a person sees the real
// toolkit; the test's own atlases otherwise.
using WidgetGalleryScreenshotTest = UiScreenshotTest;

// A screen with one of each widget kind, drawn by the GL backend; the
// picture is kept next to the build's assets as widget_gallery.png.
TEST_F(WidgetGalleryScreenshotTest, EveryWidgetKindIsDrawn) {
  const auto window = hiddenWindow(true);
  platform::Loop& loop = *window;
  if (!loop.ok()) GTEST_SKIP() << "no OpenGL ES context here: " << loop.error();
  auto& st = loop.stage();
  st.setColor(kBackground);
  UILayout::WINDOW_WIDTH = st.stageWidth();
  UILayout::WINDOW_HEIGHT = st.stageHeight();
  auto* tp = TextureProvider::Instance();

  // Row 1: buttons (plain, purchase, disabled, selected in a radio group, decorated).
  auto play = put(st, std::make_shared<KButton>("Play", 1, nullptr), 40, 40);
  auto buy = put(st, ButtonFactory::getPurchaseButton(Resources(1200, 0, 5), "#cost#", nullptr), 200, 40);
  auto off = put(st, std::make_shared<KButton>("Off", 0, nullptr), 360, 40);
  off->disable();
  auto radioA = put(st, std::make_shared<KButton>("A", 1, nullptr), 520, 40);
  auto radioB = put(st, std::make_shared<KButton>("B", 1, nullptr), 660, 40);
  radioA->setRadioGroup("gallery");
  radioB->setRadioGroup("gallery");
  radioB->setSelected();
  auto decorated = put(st, std::make_shared<KButton>("New", 1, nullptr), 800, 40);
  decorated->showInfoBadge();

  // Row 2: a settings row and a labelled icon on its background.
  auto toggle = put(st, std::make_shared<KLabeledToggleButton>(400, 70, "Music", nullptr, true), 40, 140);
  auto icon =
      put(st, std::make_shared<KLabeledIcon>(300, 60, tp->getImage("ingame", "coin_soft"), "12345", 30, "right", 13),
          480, 145);
  icon->addBackground();

  // Row 3: count-up label, shadow text, yellow panel with a separator.
  auto counter =
      put(st, std::make_shared<CountUpLabel>(300, 60, nullptr, tp->getImage("ingame", "premiumcoin"), 45), 40, 240);
  counter->count(0, 1234, 0.2, nullptr);
  auto shadow = put(st, std::make_shared<ShadowTextField>(300, 50, 32), 380, 245);
  shadow->setText("Shadow text");
  auto yellow =
      put(st, BackgroundHelper::create9ScaleBackgroundPanel(200, 80, BackgroundHelper::COLOR_YELLOW), 720, 230);
  auto caption = TextfieldFactory::getBlackTexfield(200, 30, 24);
  caption->setText("Panel");
  yellow->addElementPX(caption, 0, 5);
  UIHelper::addSeperator(*yellow, *caption);

  // Row 4: a column list, a row list, a bar, a line and arrows.
  auto column = put(st, std::make_shared<HorizontalDirectionList>(300, 220, "center"), 40, 330);
  for (int i = 0; i < 8; ++i) {
    auto row = BackgroundHelper::create9ScaleUIBackgroundPanel(280, 60);
    auto t = TextfieldFactory::getNormalTexfield(280, 60);
    t->setText("Row " + std::to_string(i + 1));
    row->addElement(t);
    column->addElement(row);
  }
  column->updateVisibleForced();  // rows added to a shown list wait for a pass
  auto strip = put(st, std::make_shared<VerticalDirectionList>(420, 90, "center"), 380, 330);
  for (int i = 0; i < 6; ++i) strip->addElement(BackgroundHelper::create9ScaleBackgroundPanel(80, 80));
  auto bar = put(st,
                 std::make_shared<ThreeScaleImage>(tp->getImage("gui", "panelblue"), tp->getImage("gui", "panelblack"),
                                                   tp->getImage("gui", "panelblue")),
                 380, 440);
  bar->setWidth(260);
  auto pointed = put(st, std::make_shared<KButton>("Here", 1, nullptr), 720,
                     440);  // its right edge (and badge) clear of the empty corner
  pointed->showArrow(3);
  auto badge = std::make_shared<InfoBadgeView>();
  pointed->addChild(badge);
  badge->init();
  GlobalEventDispatcher::Instance().dispatchEventWith("mh_cu");

  // Bottom: the sliding background.
  auto sky = std::make_shared<platform::TiledImage>(tp->getTexture("gui", "sky3carbg"), st.stageWidth(), 60);
  auto funky = put(st, std::make_shared<FunkyBackground>(sky), 0, st.stageHeight() - 60);

  for (int i = 0; i < 30; ++i) {
    cycle.runFrame();
    loop.runFrames(1);
  }
  const std::string out = (fs::path(KESTRUN_ASSET_DIR).parent_path() / "widget_gallery.png").string();
  ASSERT_TRUE(loop.saveScreenshot(out));
  Shot s;
  std::string err;
  ASSERT_TRUE(s.read(out, &err)) << err;
  ASSERT_EQ(s.w, 960);

  auto boundsOf = [&](const platform::DisplayObject& o) { return o.getBounds(&st); };
  struct Kind {
    const char* what;
    platform::Rectangle r;
    double share = 0.2;  // of the area drawn at least; text leaves much background
  };
  const Kind kinds[] = {{"button", boundsOf(*play)},
                        {"purchase button", boundsOf(*buy)},
                        {"toggle row", boundsOf(*toggle)},
                        {"labelled icon", boundsOf(*icon)},
                        {"count-up label", boundsOf(*counter), 0.05},
                        {"shadow text", boundsOf(*shadow), 0.05},
                        {"yellow panel", boundsOf(*yellow)},
                        {"column list", {40, 330, 290, 220}},
                        {"row list", {380, 330, 400, 90}},
                        {"three-slice bar", boundsOf(*bar)},
                        {"sliding background", boundsOf(*funky)}};
  for (const Kind& k : kinds) {
    const double area = k.r.width * k.r.height;
    EXPECT_GT(drawn(s, k.r), area * k.share) << k.what;
  }
  EXPECT_EQ(drawn(s, {930, 440, 25, 20}), 0) << "empty background";
  EXPECT_EQ(counter->shownText(), "1234");
  // Half-transparent over the dark background: the disabled button is darker.
  EXPECT_LT(s.meanSum(boundsOf(*off)), s.meanSum(boundsOf(*radioA)));
  // The selected radio button is tinted green: more green than red in its middle.
  const std::uint32_t mid = s.rgb(static_cast<int>(radioB->x() + 20), static_cast<int>(radioB->y() + 10));
  EXPECT_GT((mid >> 8) & 0xFF, (mid >> 16) & 0xFF);

  st.removeChildren(0, -1, true);
}
