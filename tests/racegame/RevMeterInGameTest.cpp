// The rev meter of the start lights in the running game: a bar with the
// head-start window, and a needle that hangs from the bar's top edge and
// slides along it with the engine's power, drawn inside the bar at every
// power up to the maximum.
#include "RaceGameFixture.h"

#include "ui/racelight/GameStartLights.h"
#include "ui/racelight/RPMGameView.h"

using flowtest::Shot;
using racegametest::RaceGameTest;

namespace {
bool needleRed(const std::uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; }

class RevMeter : public RaceGameTest {
 protected:
  RPMGameView* meter() {
    auto* lights = dynamic_cast<GameStartLights*>(race()->environment().startLights);
    return lights ? lights->meter() : nullptr;
  }
  // The needle's box against the bar's, and where its red is drawn.
  void checkNeedle(const std::string& name, double p) {
    SCOPED_TRACE(name + " at power " + std::to_string(p));
    RPMGameView* m = meter();
    ASSERT_NE(m, nullptr);
    Shot s = shot("revmeter-" + name);
    // The bar is the view's own size (its bounds would take the needle in).
    const platform::Point corner = m->localToGlobal({0, 0}), far = m->localToGlobal({m->width(), m->height()});
    const platform::Rectangle bar{corner.x, corner.y, far.x - corner.x, far.y - corner.y};
    const platform::Rectangle needle = m->needle()->getBounds(nullptr);
    // The needle hangs from the middle of its top edge at the bar's top,
    // at the power's place along the bar's travel.
    const platform::Point pivot =
        m->localToGlobal({static_cast<float>(m->needleOffset() + m->effectiveWidth() * powerFraction()), 0.0f});
    EXPECT_NEAR(needle.x + needle.width / 2, pivot.x, 1.0);
    EXPECT_NEAR(needle.y, bar.y, 1.0);
    EXPECT_GE(needle.left(), bar.left() - 0.5);
    EXPECT_LE(needle.right(), bar.right() + 0.5);
    EXPECT_LE(needle.bottom(), bar.bottom() + 0.5);
    if (s.px.empty()) return;
    // Every red pixel of the needle lies inside the bar, around the pivot.
    const double k = s.w / 960.0;
    int inside = 0, outside = 0;
    double sumX = 0;
    const int y0 = static_cast<int>((bar.y - 10) * k), y1 = static_cast<int>((bar.bottom() + 10) * k);
    for (int y = std::max(0, y0); y < std::min(s.h, y1); ++y)
      for (int x = 0; x < s.w; ++x) {
        if (!needleRed(s.at(x, y))) continue;
        const double sx = x / k, sy = y / k;
        if (sx >= bar.left() - 1 && sx <= bar.right() + 1 && sy >= bar.top() - 1 && sy <= bar.bottom() + 1) {
          ++inside;
          sumX += sx;
        } else {
          ++outside;
        }
      }
    EXPECT_GT(inside, 100) << "no needle drawn on the bar";
    EXPECT_LT(outside, 10) << "needle pixels outside the bar";
    if (inside > 0) {
      EXPECT_NEAR(sumX / inside, pivot.x, 3.0) << "the needle is drawn away from its place";
    }
  }
};
}  // namespace

TEST_F(RevMeter, TheNeedleSlidesInsideTheBarFromNoPowerThroughTheWindowToTooMuch) {
  raceFromTheMenu();
  if (HasFatalFailure()) return;
  ASSERT_NE(meter(), nullptr) << "no rev meter after the first real race's tutorial";
  // Named values, not a structured binding: the lambda below captures them.
  const auto window = headStartWindow();
  const double lo = window.first, hi = window.second;
  ASSERT_LT(hi, 1.0) << "the window must leave room for too much gas on this car";
  checkNeedle("idle", powerFraction());
  EXPECT_EQ(meter()->hintKey(), "rpmgame.accellerate");
  bool inWindow = false, tooMuch = false;
  runUntil(
      [&] {
        if (raceState() != "RPMGame") return true;
        gas(true);
        const double p = powerFraction();
        if (!inWindow && p > lo + 0.2 * (hi - lo) && p < hi - 0.2 * (hi - lo)) {
          inWindow = true;
          checkNeedle("window", p);
          EXPECT_EQ(meter()->hintKey(), "rpmgame.perfect");
        } else if (inWindow && !tooMuch && p > hi + 0.02 && p <= 1.0) {
          tooMuch = true;
          checkNeedle("toomuch", p);
          EXPECT_EQ(meter()->hintKey(), "rpmgame.toomuch");
        }
        return tooMuch;
      },
      30);
  gas(false);
  EXPECT_TRUE(inWindow) << "the power never stood in the window";
  EXPECT_TRUE(tooMuch) << "the power never passed the window";
}
