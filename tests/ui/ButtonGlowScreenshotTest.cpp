// A glowing button drawn by the GL backend with the game's own art: at the
// glow's peak (the glow as bright and as large as the face, added onto it)
// every line of the label still stands out from what is under it. The
// pictures are kept next to the build's assets as button_glow_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Loop.h"
#include "platform/time/Clock.h"
#include "support/Picture.h"
#include "support/UiScreenshotTest.h"
#include "textures/TextureProvider.h"
#include "ui/ButtonFactory.h"
#include "ui/KButton.h"

namespace fs = std::filesystem;

namespace {
constexpr int MIN_SPREAD = 80;  // of 255 levels of brightness; an unlit label has 97 and more

// How far apart the darker and the lighter pixels of a box are (0..255 of
// brightness): the 10th and the 90th percentile. Text that reads has both
// its ink and what is around the ink in its box; text washed out to the
// colour of its ground has neither.
int spread(const testsupport::Picture& s, const platform::Rectangle& box) {
  std::vector<int> v;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height) && y < s.h; ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width) && x < s.w; ++x)
      v.push_back(s.brightness(x, y));
  if (v.size() < 10) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() * 9 / 10] - v[v.size() / 10];
}
}  // namespace

using ButtonGlowScreenshotTest = UiScreenshotTest;

TEST_F(ButtonGlowScreenshotTest, EveryLineOfTheLabelReadsAtTheGlowsPeak) {
  const auto window = hiddenWindow(true);
  platform::Loop& loop = *window;
  if (!loop.ok()) GTEST_SKIP() << "no OpenGL ES context here: " << loop.error();
  auto& st = loop.stage();
  st.setColor(0x203040);
  UILayout::WINDOW_WIDTH = st.stageWidth();
  UILayout::WINDOW_HEIGHT = st.stageHeight();

  // The buttons players saw washed out: two-line labels, with and without
  // an icon, as the main menu, the own track and the garage show them.
  struct Case {
    const char* name;
    KButtonPtr button;
  };
  const std::vector<Case> cases = {
      {"extend_track", ButtonFactory::getPurchaseButton(Resources(2500, 0, 0), "Extend #cost#", nullptr)},
      {"edit_track", std::make_shared<KButton>("Edit track", 1, nullptr)},
      {"upgrade", ButtonFactory::getPurchaseButton(Resources(400, 0, 0), "Upgrade #cost#", nullptr)},
  };
  float x = 40;
  for (const Case& c : cases) {
    c.button->setPosition(x, 200);
    st.addChild(c.button);
    x += c.button->width() + 40;
  }
  struct Moment {
    const char* name;
    bool glowing;
  };
  for (const Moment& m : {Moment{"off", false}, Moment{"peak", true}}) {
    SCOPED_TRACE(m.name);
    // A blink starts at its peak: the glow at full opacity over the face.
    for (const Case& c : cases) {
      if (m.glowing) c.button->enableBlinkAnimation();
      else c.button->disableBlinkAnimation();
    }
    loop.runFrames(1);
    const std::string out =
        (fs::path(KESTRUN_ASSET_DIR).parent_path() / ("button_glow_" + std::string(m.name) + ".png")).string();
    ASSERT_TRUE(loop.saveScreenshot(out));
    testsupport::Picture s;
    std::string err;
    ASSERT_TRUE(s.read(out, &err)) << err;
    ASSERT_EQ(s.w, 960);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_TRUE(c.button->label());
      const platform::Rectangle ink = c.button->label()->getBounds(&st);
      const platform::Rectangle local = c.button->label()->inkBounds();
      const platform::Rectangle box{ink.x + local.x, ink.y + local.y, local.width, local.height};
      // Each line of the label on its own.
      const int lines = static_cast<int>(c.button->label()->lines().size());
      ASSERT_GE(lines, 1);
      for (int i = 0; i < lines; ++i) {
        const float h = box.height / static_cast<float>(lines);
        const int got = spread(s, {box.x, box.y + h * static_cast<float>(i), box.width, h});
        EXPECT_GE(got, MIN_SPREAD) << "line " << i + 1 << " of " << lines;
      }
    }
  }
  st.removeChildren(0, -1, true);
}
