/*
 * Moves the UI's animated parts forward by hand and compares them with values worked out for that
 * moment. frames() advances what runs on the update cycle, 60 frames to a second, and tweens()
 * advances the tweened effects by seconds. Several tests end by disposing the effect and checking
 * that cycle is empty, since one left there would go on changing its target. The last ones check
 * where arrows point, how rows stack and when a badge appears.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/BlurFilter.h"
#include "platform/display/Quad.h"
#include "platform/display/TiledImage.h"
#include "support/UiTestBase.h"
#include "ui/BadgeInfoHandler.h"
#include "ui/CountUpLabel.h"
#include "ui/InfoBadgeView.h"
#include "ui/KButton.h"
#include "ui/PointOnArrow.h"
#include "ui/SingleColumnView.h"
#include "ui/animation/BlurFilterAnimation.h"
#include "ui/animation/FlickerAnimation.h"
#include "ui/animation/FlyInAnimation.h"
#include "ui/animation/FunkyBackground.h"
#include "ui/animation/LikeAWaterDropAnimation.h"
#include "ui/animation/NeonlightFlickerAnimation.h"
#include "ui/animation/RadialBlurAnimation.h"
#include "ui/animation/ShakeAnimation.h"

using platform::Quad;

class CountUpAndEffectsTest : public UiTest {
 protected:
  std::shared_ptr<CountUpLabel> makeLabel(std::string prefix = "") {
    auto label = std::make_shared<CountUpLabel>(300, 50, nullptr, std::make_shared<Quad>(40, 40), 45, prefix);
    label->setPosition(100, 100);
    return label;
  }
};

TEST_F(CountUpAndEffectsTest, CountStepsEveryFrameAndShakesBeforeTheCallback) {
  auto label = makeLabel();
  EXPECT_EQ(label->shownText(), "0");
  int finished = 0;
  label->count(0, 100, 1, [&] { ++finished; });
  frames(1);
  EXPECT_EQ(label->shownText(), "1");  // 100 × 1/60 = 1.67, cut
  // 59 frames in all bring the count to about 98.3; the 60th has to land on 100 itself.
  frames(58);
  EXPECT_NE(label->shownText(), "100");
  frames(1);
  EXPECT_EQ(label->shownText(), "100");
  EXPECT_FALSE(label->counting());
  // The label leaves the update cycle when the number is reached, before the shake is over and the
  // callback runs.
  EXPECT_FALSE(cycle.contains(label.get()));
  EXPECT_EQ(finished, 0);
  // 17 frames are 0.283 s, just short of the shake's end; two more make 0.317 s and pass it.
  frames(17);  // the 0.3 s shake
  EXPECT_EQ(finished, 0);
  frames(2);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(label->x(), 100);  // back where it was
  EXPECT_FLOAT_EQ(label->y(), 100);
}

TEST_F(CountUpAndEffectsTest, CountToStartsFromThePreviousTarget) {
  auto label = makeLabel();
  label->setCounter(250);
  label->countTo(300, 1, nullptr);
  frames(1);
  EXPECT_EQ(label->shownText(), "5");  // from 0, not 250
  frames(29);
  // The count stands near 150 here, half way to 300, but the next one starts from the target: 300
  // - 180/60 = 297 after one frame.
  label->countTo(120, 1, nullptr);  // restarts from 300 with a full second
  frames(1);
  EXPECT_EQ(label->shownText(), "297");
  frames(59);
  EXPECT_EQ(label->shownText(), "120");
  auto down = makeLabel();
  down->count(100, 40, 1, nullptr);
  frames(1);
  // Values are cut to whole numbers, so a step that came out just under 99 would show 98 here.
  EXPECT_EQ(down->shownText(), "99");  // 99.0 exactly
  frames(1);
  EXPECT_EQ(down->shownText(), "98");
}

TEST_F(CountUpAndEffectsTest, PrefixAndBigNumbersAndDisposeMidCount) {
  auto label = makeLabel("+");
  label->setCounter(25000);
  EXPECT_EQ(label->shownText(), "+25K");
  int finished = 0;
  // With a duration of zero the first frame already shows the target.
  label->count(0, 10, 0, [&] { ++finished; });
  frames(1);
  EXPECT_EQ(label->shownText(), "+10");
  // This falls into the shake, after the target is shown and before the callback. The 30 frames
  // that follow are longer than the shake, so a callback still pending would have run.
  label->dispose();
  frames(30);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(cycle.size(), 0u);
}

TEST_F(CountUpAndEffectsTest, ShakeGrowsAndEndsAtRest) {
  Quad q(10, 10);
  q.setPosition(50, 60);
  ShakeAnimation shake;
  int done = 0;
  shake.start(&q, 1, 20, [&] { ++done; });
  frames(30);
  // At half time the offset on each axis is at most 5, a quarter of the 20 passed in; the 0.01 is
  // for rounding.
  EXPECT_LE(std::fabs(q.x() - 50), 5.01);
  EXPECT_LE(std::fabs(q.y() - 60), 5.01);
  // One frame more than the full second, so rounding cannot leave the shake unfinished.
  frames(31);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(q.x(), 50);
  EXPECT_FALSE(shake.running());
}

TEST_F(CountUpAndEffectsTest, BlurRampsToFive) {
  auto blur = std::make_shared<platform::BlurFilter>();
  BlurFilterAnimation ani;
  int done = 0;
  ani.start(blur, 0.3, [&] { ++done; });
  // 9 frames are 0.15 s, half of the 0.3 s, so the blur is at half of 5.
  frames(9);
  EXPECT_NEAR(blur->blurX(), 2.5, 1e-3);
  frames(20);
  EXPECT_FLOAT_EQ(blur->blurX(), 5);
  EXPECT_EQ(done, 1);
}

TEST_F(CountUpAndEffectsTest, NeonFlickerFadesOutAndCallsBackOnce) {
  Quad q(10, 10);
  int done = 0, shownEarly = 0, shownLate = 0;
  NeonlightFlickerAnimation neon(&q, [&] { ++done; });
  neon.start(2);
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // visible() adds as 0 or 1, which makes these sums counts of lit frames.
    if (i < 30) shownEarly += q.visible();
    if (i >= 110) shownLate += q.visible();
  }
  frames(2);
  // The light shows with the share of the time left, drawn at random each
  // frame: about 26 of the first 30 frames; 18 is more than four standard
  // deviations below that, so only a light that does not start lit fails.
  EXPECT_GE(shownEarly, 18);
  // Over the last ten frames the share of time left runs from 9/120 down to 0, so less than one
  // lit frame is expected, and more than 5 would mean the light does not fade.
  EXPECT_LE(shownLate, 5);
  EXPECT_EQ(done, 1);
}

TEST_F(CountUpAndEffectsTest, SlidingBackgroundStopsWithinASecond) {
  auto tiled =
      std::make_shared<platform::TiledImage>(TextureProvider::Instance()->getTexture("gui", "sky3carbg"), 300, 64);
  auto bg = std::make_shared<FunkyBackground>(tiled);
  bg->setSpeed(16);
  bg->setSpeedReductionPerSecond(16);
  frames(60);
  EXPECT_NEAR(bg->speed(), 0, 1e-6);
  // The speed has to stop at zero: if the reduction went on below it, the picture would slide
  // backwards during these five frames.
  const float x = bg->rect().x;
  frames(5);
  EXPECT_FLOAT_EQ(bg->rect().x, x);
  EXPECT_EQ(tiled->blendMode(), platform::BlendMode::Add);
  bg->dispose();
  EXPECT_EQ(cycle.size(), 0u);
}

TEST_F(CountUpAndEffectsTest, TweenEffects) {
  auto drop = std::make_shared<Quad>(10, 10);
  drop->setScale(0.8f);
  {
    // The block ends the pulse before the parts below advance the tweens again.
    LikeAWaterDropAnimation pulse(drop, 1);
    tweens(0.95);
    EXPECT_NEAR(drop->scaleX(), 1.18, 0.01);  // on its way from 0.8 to 1.2
    // The alpha falls with the square of the time, so it drops slowly at first and fastest near
    // the end.
    EXPECT_NEAR(drop->alpha(), 1 - 0.95 * 0.95, 0.01);
    tweens(0.1);
    // 1.05 s in all is 0.05 s into the second cycle: 0.8 + 0.4 × 0.05 = 0.82.
    EXPECT_NEAR(drop->scaleX(), 0.82, 0.03);  // a new cycle
  }
  auto target = std::make_shared<Quad>(10, 10);
  target->setScale(0.5f);
  bool flown = false;
  FlyInAnimation fly;
  fly.start(target, 1, [&] { flown = true; });
  // The flight starts at full size, whatever the target had, and ends at the target's own 0.5;
  // half way that gives 0.75.
  EXPECT_FLOAT_EQ(target->scaleX(), 1);
  EXPECT_FLOAT_EQ(target->alpha(), 0.1f);
  tweens(0.5);
  EXPECT_NEAR(target->scaleX(), 0.75, 0.02);
  // Disposed half way, the flight must drop its callback, even once its full time has passed.
  fly.dispose();
  tweens(1);
  EXPECT_FALSE(flown);
  auto flick = std::make_shared<Quad>(10, 10);
  FlickerAnimation flicker(flick, 1, 0.5, 1, 2);
  tweens(2.9);
  EXPECT_GT(flick->alpha(), 0.5f);  // the first darkening lasts 3 s
  tweens(0.1);
  EXPECT_NEAR(flick->alpha(), 0.5f, 0.02);
  // Stopped at its darkest, the flicker still has to hand the alpha back, or the target would stay
  // dim.
  flicker.dispose();
  EXPECT_FLOAT_EQ(flick->alpha(), 1);
}

TEST_F(CountUpAndEffectsTest, RadialBlurSwings) {
  auto q = std::make_shared<Quad>(10, 10);
  RadialBlurAnimation ani;
  ani.start(q);
  frames(10);
  EXPECT_NEAR(ani.filter()->centerX, std::sin(0.64), 1e-4);
  // The filter sits on the target, so ending the animation has to take it off as well.
  ani.dispose();
  EXPECT_EQ(q->filter(), nullptr);
  EXPECT_EQ(cycle.size(), 0u);
}

TEST_F(CountUpAndEffectsTest, ArrowSidesFollowTheScreenThirds) {
  struct Case {
    double x, y;
    const char* h;
    const char* v;
    double rotation;
  };
  const double W = 960, H = 640;
  // A target on the left gets its arrow on the right and the other way round; in the middle the
  // arrow goes below, or above when the target is near the lower edge. The borders belong to the
  // part on their right: 0.33 of the width is already middle, 0.66 already the right part.
  const Case cases[] = {
      {0.2 * W, 0.5 * H, "right", "center", M_PI},     {0.5 * W, 0.5 * H, "center", "bottom", 1.5 * M_PI},
      {0.8 * W, 0.95 * H, "left", "top", 0.25 * M_PI}, {0.33 * W, 0.5 * H, "center", "bottom", 1.5 * M_PI},
      {0.66 * W, 0.5 * H, "left", "center", 0},        {0.5 * W, 0.9 * H, "center", "top", 0.5 * M_PI}};
  for (const Case& c : cases) {
    std::string h, v;
    PointOnArrow::sideFor(c.x, c.y, W, H, h, v);
    EXPECT_EQ(h, c.h) << c.x;
    EXPECT_EQ(v, c.v) << c.y;
    EXPECT_NEAR(PointOnArrow::rotationFor(h, v), c.rotation, 1e-9);
  }
}

TEST_F(CountUpAndEffectsTest, ArrowRowOnAButtonTurnsWhenMoved) {
  auto b = std::make_shared<KButton>("Go", 1, nullptr);
  // Half the button's width of 120 is taken off, so its centre, not its edge, lies at 0.2 of the
  // screen.
  b->setPosition(0.2f * 960 - 60, 300);
  stage->addChild(b);
  b->showArrow(5);
  // Index -1 is the last child, which is the arrow row just added.
  auto* row = static_cast<platform::Sprite*>(b->getChildAt(-1).get());
  EXPECT_FALSE(row->touchable());
  EXPECT_NEAR(row->rotation(), M_PI, 1e-5);
  EXPECT_FLOAT_EQ(row->x(), 60);  // the tips meet the centre
  EXPECT_EQ(row->numChildren(), 5);
  // The row stays a child of the button while that is off the stage, so the pointer holds; coming
  // back onto the stage is what makes it choose its side again.
  b->removeFromParent();
  b->setPosition(0.8f * 960 - 60, 300);
  stage->addChild(b);
  EXPECT_NEAR(row->rotation(), 0, 1e-5);
  b->hideArrow();
  EXPECT_EQ(cycle.size(), 0u);  // the bobbing left the update cycle
}

TEST_F(CountUpAndEffectsTest, ColumnRowsStackAndFadeInOneAfterAnother) {
  SingleColumnView view(400, 400);
  std::vector<std::shared_ptr<Quad>> rows;
  for (int i = 0; i < 9; ++i) {
    rows.push_back(std::make_shared<Quad>(300, 40));
    view.addTableElement(rows.back());
  }
  EXPECT_FLOAT_EQ(view.column()->y(), 20);
  // Eight rows of 40 lie above the ninth, with no gap between them.
  EXPECT_FLOAT_EQ(rows[8]->y(), 320);
  tweens(0.75);
  EXPECT_GT(rows[0]->alpha(), 0);
  // At 0.75 s the first row is already showing while the ninth has not begun.
  EXPECT_FLOAT_EQ(rows[8]->alpha(), 0);
  tweens(4);
  EXPECT_FLOAT_EQ(rows[8]->alpha(), 1);
}

TEST_F(CountUpAndEffectsTest, BadgeShowsOnceANoticeArrives) {
  BadgeInfoHandler::Instance();  // the memory listens from its first use on
  auto badge = std::make_shared<InfoBadgeView>();
  EXPECT_FALSE(badge->visible());
  UIBus::send("mh_cu");
  EXPECT_TRUE(badge->visible());
  // The badge pops up at double size and has shrunk to normal 0.31 s later.
  EXPECT_NEAR(badge->badge()->scaleX(), 2, 1e-5);
  tweens(0.31);
  EXPECT_NEAR(badge->badge()->scaleX(), 1, 1e-5);
  EXPECT_TRUE(BadgeInfoHandler::Instance().hasInfo("mh_cu"));
  badge->dispose();
  // The handler is shared by all tests, so the notice has to be cleared or a later badge would
  // find it still waiting.
  BadgeInfoHandler::Instance().acknowledgeInfo("mh_cu");
}
