/*
 * Pins the numbers behind the toolkit's layout: how sliced images share out a width, how objects
 * are fitted, centred and turned, and how labels find room beside an icon. Most tests build a
 * widget at a known size and read back the positions of its parts, so a changed formula shows up
 * as a changed number. The last test is about ownership instead: what happens to pooled and
 * ordinary children when their parent is disposed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/pool/ObjectPoolProvider.h"
#include "core/pool/PoolableClip.h"
#include "platform/display/Quad.h"
#include "support/UiTestBase.h"
#include "ui/BackgroundHelper.h"
#include "ui/KLabeledIcon.h"
#include "ui/LineHelper.h"
#include "ui/Scale9Image.h"
#include "ui/ScaleHelper.h"
#include "ui/ShadowTextField.h"
#include "ui/SpritePoolChildSafe.h"
#include "ui/TextfieldFactory.h"
#include "ui/ThreeScaleImage.h"

using platform::Quad;

class SlicesAndSizingTest : public UiTest {
 protected:
  // Relies on the background image being the panel's first child; the cast gives null if it is
  // something else, which the caller asserts on.
  std::shared_ptr<Scale9Image> panelImage(const KPanelPtr& panel) {
    return std::dynamic_pointer_cast<Scale9Image>(panel->getChildAt(0));
  }
};

TEST_F(SlicesAndSizingTest, NineSliceGeometry) {
  auto panel = BackgroundHelper::create9ScaleBackgroundPanel(200, 100);
  auto img = panelImage(panel);
  ASSERT_NE(img, nullptr);
  using S = Scale9Image;
  struct Expect {
    S::Slice s;
    float x, y, w, h;
  };
  // Corners keep their 15 x 15 and the rest stretches: 200 - 2 * 15 = 170 wide, 100 - 2 * 15 = 70
  // high, and the right column starts at 200 - 15 = 185.
  for (const Expect& e :
       {Expect{S::TL, 0, 0, 15, 15}, Expect{S::TC, 15, 0, 170, 15}, Expect{S::TR, 185, 0, 15, 15},
        Expect{S::CL, 0, 15, 15, 70}, Expect{S::C, 15, 15, 170, 70}, Expect{S::BR, 185, 85, 15, 15}}) {
    auto& sl = img->slice(e.s);
    EXPECT_TRUE(sl->visible());
    EXPECT_FLOAT_EQ(sl->x(), e.x) << e.s;
    EXPECT_FLOAT_EQ(sl->y(), e.y) << e.s;
    EXPECT_FLOAT_EQ(sl->width(), e.w) << e.s;
    EXPECT_FLOAT_EQ(sl->height(), e.h) << e.s;
  }
  EXPECT_FLOAT_EQ(panel->width(), 200);
}

TEST_F(SlicesAndSizingTest, NarrowerThanTheCornersShrinksOrKeepsThem) {
  auto tex = TextureProvider::Instance()->getTexture("gui", "panelblue");
  Scale9Image shrink(tex, {15, 15, 2, 2});
  // Two 15-wide corners need 30, so at 20 they are scaled by 20/30 to 10 each and no room is left
  // for the middle column, which is hidden.
  shrink.setWidth(20);
  EXPECT_FALSE(shrink.slice(Scale9Image::TC)->visible());
  EXPECT_FALSE(shrink.slice(Scale9Image::C)->visible());
  EXPECT_NEAR(shrink.slice(Scale9Image::TL)->width(), 10, 1e-4);
  EXPECT_NEAR(shrink.slice(Scale9Image::TR)->x(), 10, 1e-4);
  EXPECT_NEAR(shrink.getBounds(nullptr).width, 20, 1e-4);
  Scale9Image keep(tex, {15, 15, 2, 2});
  // With shrinking off the corners stay at 15, so the drawn bounds are 30 although the width still
  // reports the 20 asked for.
  keep.setScaleIfSmaller(false);
  keep.setWidth(20);
  EXPECT_FLOAT_EQ(keep.slice(Scale9Image::TL)->width(), 15);
  EXPECT_FLOAT_EQ(keep.slice(Scale9Image::TR)->x(), 15);
  EXPECT_FLOAT_EQ(keep.getBounds(nullptr).width, 30);
  EXPECT_FLOAT_EQ(keep.width(), 20);  // the size asked for, not the bounds
  // Setting the same width again must not trigger another layout; the counter is the only way to
  // see that from outside.
  const int layouts = keep.layoutCount();
  keep.setWidth(20);
  EXPECT_EQ(keep.layoutCount(), layouts);
}

TEST_F(SlicesAndSizingTest, ThreeSliceBar) {
  auto make = [] { return std::make_shared<platform::Image>(TextureProvider::Instance()->getTexture("gui", "line")); };
  auto l = make(), c = make(), r = make();
  l->readjustSize(10, 16);
  r->readjustSize(10, 16);
  ThreeScaleImage bar(l, c, r);
  bar.setWidth(100);
  // The right piece starts where the centre ends: 10 + 82 = 92.
  EXPECT_FLOAT_EQ(bar.center()->width(), 82);
  EXPECT_FLOAT_EQ(bar.center()->x(), 10);
  EXPECT_FLOAT_EQ(bar.right()->x(), 92);
  // The centre stops at a width of 1 however small the request, so the right piece lands at 10 + 1
  // = 11 and the minimum is 10 + 1 + 10 = 21.
  bar.setWidth(5);
  EXPECT_FLOAT_EQ(bar.center()->width(), 1);
  EXPECT_FLOAT_EQ(bar.right()->x(), 11);
  EXPECT_FLOAT_EQ(bar.minWidth(), 21);
}

TEST_F(SlicesAndSizingTest, OutlineTexturesAreDrawnOnce) {
  auto a = BackgroundHelper::createBackgroundPanelImage(50, 30, 8, 0x102030, {0xFF0000, 0x0000FF}, 2);
  auto b = BackgroundHelper::createBackgroundPanelImage(50, 30, 8, 0x102030, {0xFF0000, 0x0000FF}, 2);
  // Equal arguments give the very same object, while the changed fill colour below gives another.
  // The width of 54 is the 50 asked for plus 2 on each side.
  EXPECT_EQ(a, b);
  EXPECT_FLOAT_EQ(a->width(), 54);
  EXPECT_NE(a, BackgroundHelper::createBackgroundPanelImage(50, 30, 8, 0, {0xFF0000, 0x0000FF}, 2));
}

TEST_F(SlicesAndSizingTest, FitCoverAndPivots) {
  struct Case {
    float w, h;
    bool fit;
    float ew, eh;
  };
  // Fitting takes the smaller ratio, covering the larger: 200 x 100 against 100 x 100 has ratios
  // 0.5 and 1, giving 100 x 50 when fitted and 200 x 100 when covering.
  for (const Case& c :
       {Case{200, 100, true, 100, 50}, Case{100, 200, true, 50, 100}, Case{200, 100, false, 200, 100}}) {
    Quad q(c.w, c.h);
    if (c.fit) ScaleHelper::setWidthAndHeightFromMaxValues(q, 100, 100);
    else ScaleHelper::setWidthAndHeightFromMinValues(q, 100, 100);
    EXPECT_NEAR(q.width(), c.ew, 1e-3);
    EXPECT_NEAR(q.height(), c.eh, 1e-3);
  }
  Quad q(100, 40);
  // The pivot is in the object's own unscaled units, so a scale of 2 must still give 100 / 2 = 50
  // and not 100.
  q.setScale(2);
  ScaleHelper::setPivotToCenter(q);
  EXPECT_FLOAT_EQ(q.pivotX(), 50);
  platform::Sprite box;
  // The smallest y, 25, is taken off each child: 40, 25 and 90 become 15, 0 and 65. The smallest
  // is deliberately not first, and the child order stays as it was.
  for (float y : {40.0f, 25.0f, 90.0f}) {
    auto c = std::make_shared<Quad>(5, 5);
    c->setY(y);
    box.addChild(c);
  }
  ScaleHelper::cleanYPositions(box);
  EXPECT_FLOAT_EQ(box.getChildAt(0)->y(), 15);
  EXPECT_FLOAT_EQ(box.getChildAt(1)->y(), 0);
  EXPECT_FLOAT_EQ(box.getChildAt(2)->y(), 65);
}

TEST_F(SlicesAndSizingTest, LineRunsFromStartTowardsEndInEveryDirection) {
  struct Case {
    platform::Point a, b;
    double rotation;
  };
  // At rotation 0 the line runs down the screen, so a line to the right needs 1.5 pi. Angles are
  // compared as plain numbers: -0.5 pi would point the same way but fail.
  const Case cases[] = {{{10, 20}, {110, 20}, 1.5 * M_PI},
                        {{50, 0}, {50, 30}, 0},
                        {{110, 20}, {10, 20}, 0.5 * M_PI},
                        {{50, 30}, {50, 0}, M_PI}};
  for (const Case& c : cases) {
    auto line = LineHelper::getLineImage(c.a, c.b, "line");
    EXPECT_NEAR(line->rotation(), c.rotation, 1e-5);
    platform::Sprite holder;
    holder.addChild(line);
    const platform::Rectangle r = line->getBounds(&holder);
    // The line covers the stretch between the two points.
    EXPECT_NEAR(r.x + r.width / 2, (c.a.x + c.b.x) / 2, 1e-3);
    EXPECT_NEAR(r.y + r.height / 2, (c.a.y + c.b.y) / 2, 1e-3);
    // The comparisons count as 0 or 1 and pick the length: 100 for the level lines, 30 for the
    // upright ones. A new slanted case would get 0 here and needs its own formula.
    EXPECT_NEAR(std::max(r.width, r.height), 100 * (c.a.y == c.b.y) + 30 * (c.a.x == c.b.x), 1e-3);
  }
}

TEST_F(SlicesAndSizingTest, TextFieldsFromTheFactory) {
  // The fractional width is on purpose: 100.7 has to come out as 100.
  auto black = TextfieldFactory::getBlackTexfield(100.7, 30, 24);
  EXPECT_EQ(black->format().font, "shocks_black");
  EXPECT_EQ(black->format().color, 0xFFFFFFu);
  EXPECT_FLOAT_EQ(black->width(), 100);
  EXPECT_FALSE(black->touchable());
  EXPECT_FLOAT_EQ(TextfieldFactory::getSuperBigHeadlineTexfield(10, 10)->format().size, 50);
  ShadowTextField shadow(200, 40, 24);
  shadow.setText("Hi");
  EXPECT_EQ(shadow.back()->text(), "Hi");
  EXPECT_FLOAT_EQ(shadow.back()->x(), 1);
  EXPECT_FLOAT_EQ(shadow.back()->y(), 1);
  // Index 0 puts the shadow copy behind the front text, offset by one pixel each way.
  EXPECT_EQ(shadow.getChildIndex(shadow.back().get()), 0);
  EXPECT_EQ(shadow.front()->format().font, "shocks");
}

TEST_F(SlicesAndSizingTest, LabeledIconLayout) {
  struct Case {
    double padding;
    float iconX, labelX, labelW;
  };
  // The 64-pixel icon is scaled to 30. The label starts at padding + 30 and ends one padding
  // before the edge: with 13 that is x 43 and 300 - 43 - 13 = 244 wide.
  for (const Case& c : {Case{0, 0, 30, 270}, Case{13, 13, 43, 244}}) {
    auto icon = std::make_shared<Quad>(64, 64);
    KLabeledIcon row(300, 40, icon, "12", 30, "right", c.padding);
    EXPECT_FLOAT_EQ(icon->width(), 30);
    EXPECT_FLOAT_EQ(icon->x(), c.iconX);
    EXPECT_FLOAT_EQ(row.text()->x(), c.labelX);
    EXPECT_FLOAT_EQ(row.text()->width(), c.labelW);
  }
}

TEST_F(SlicesAndSizingTest, LabeledIconShrinksATextTooWideForItsRoomOnOneLine) {
  auto icon = std::make_shared<Quad>(64, 64);
  KLabeledIcon row(100, 40, icon, "1", 30);
  EXPECT_FLOAT_EQ(row.text()->format().size, 30) << "a short text keeps its size";
  // Thirteen characters no longer fit beside the icon at size 30, so the font shrinks, but not
  // below the minimum, and the text must not wrap instead.
  row.setText("1,234,567,890");
  EXPECT_LT(row.text()->format().size, 30);
  EXPECT_GE(row.text()->format().size, KLabeledIcon::MIN_FONT_SIZE);
  EXPECT_FALSE(row.text()->wordWrap());
  row.setText("2");
  EXPECT_FLOAT_EQ(row.text()->format().size, 30) << "fitting starts again from the size asked for";
}

namespace {
// The id returned here matches the name under which the test creates the pool.
struct Spark : PoolableClip {
  Spark() : PoolableClip({TextureProvider::Instance()->getTexture("ingame", "coin_soft")}) {}
  std::string poolId() const override { return "spark"; }
};
}  // namespace

TEST_F(SlicesAndSizingTest, PoolChildSafeLetsGoWithoutReturning) {
  auto& pools = ObjectPoolProvider::Instance();
  pools.createNewPool<Spark>("spark", false);
  auto clip = pools.getNextObjectFromPoolAs<Spark>("spark");
  auto holder = std::make_shared<SpritePoolChildSafe>();
  auto other = std::make_shared<Quad>(5, 5);
  holder->addChild(clip);
  holder->addChild(other);
  // The pooled clip is only detached: it is neither disposed nor put back, so the free count stays
  // 0 and whoever took it still has to return it. The plain quad is disposed with its parent.
  holder->dispose();
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_FALSE(clip->isDisposed());
  EXPECT_EQ(pools.getPool("spark")->freeCount(), 0);
  EXPECT_TRUE(other->isDisposed());
  // The provider is a shared instance, so the pool is cleared here to keep it out of later tests.
  pools.dispose();
}
