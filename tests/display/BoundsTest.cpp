/*
 * Checks the geometry of display objects: bounds in any coordinate space, sizes, conversion of
 * points, clipping and hit tests. The parameterised test sets position, pivot, scale and rotation
 * on one quad and compares its box in the parent. The later tests build small trees, since a
 * result there depends on the transformations of all the parents in between. Expected values are
 * worked out by hand, with y pointing down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The tolerance absorbs the rounding of float sines and cosines, which are not exactly 0 or 1 at
// multiples of a quarter turn.
void expectRect(const Rectangle& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.width, w, 1e-3);
  EXPECT_NEAR(r.height, h, 1e-3);
}
}  // namespace

struct BoundsCase {
  const char* what;
  float x, y, pivotX, pivotY, scaleX, scaleY, rotation;
  Rectangle expected;  // of a 100 x 50 quad, in the parent
};

class QuadBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(QuadBounds, InParent) {
  const BoundsCase& c = GetParam();
  auto parent = std::make_shared<Sprite>();
  auto q = std::make_shared<Quad>(100, 50);
  parent->addChild(q);
  q->setPosition(c.x, c.y);
  q->setPivotX(c.pivotX);
  q->setPivotY(c.pivotY);
  q->setScaleX(c.scaleX);
  q->setScaleY(c.scaleY);
  q->setRotation(c.rotation);
  expectRect(q->getBounds(parent.get()), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  // width() and height() describe the transformed box in the parent, not the quad itself: after a
  // quarter turn the width is 50.
  EXPECT_NEAR(q->width(), c.expected.width, 1e-3);
  EXPECT_NEAR(q->height(), c.expected.height, 1e-3);
}

// The pivot is the local point that lands on the position, so 10, 20 with pivot 50, 25 starts at
// -40, -5. A positive turn sends x, y to -y, x at a quarter: the corner 100, 50 goes to -50, 100.
// At an eighth turn the corners reach from -50 to 100 times sqrt(0.5) in x and from 0 to 150 times
// sqrt(0.5) in y.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadBounds,
    ::testing::Values(BoundsCase{"plain", 10, 20, 0, 0, 1, 1, 0, {10, 20, 100, 50}},
                      BoundsCase{"pivot", 10, 20, 50, 25, 1, 1, 0, {-40, -5, 100, 50}},
                      BoundsCase{"scale", 0, 0, 0, 0, 2, 0.5f, 0, {0, 0, 200, 25}},
                      BoundsCase{"mirror", 0, 0, 0, 0, -1, 1, 0, {-100, 0, 100, 50}},
                      BoundsCase{"quarter turn", 0, 0, 0, 0, 1, 1, kPi / 2, {-50, 0, 50, 100}},
                      BoundsCase{"turn around pivot", 100, 100, 50, 25, 1, 1, kPi, {50, 75, 100, 50}},
                      BoundsCase{"eighth turn",
                                 0,
                                 0,
                                 0,
                                 0,
                                 1,
                                 1,
                                 kPi / 4,
                                 {-50 * std::sqrt(0.5f), 0, 150 * std::sqrt(0.5f), 150 * std::sqrt(0.5f)}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "quarter turn"
      // becomes "quarter_turn".
      std::string n = info.param.what;
      for (auto& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(Bounds, HiddenChildrenCountAndOtherSpaces) {
  auto stage = std::make_shared<Stage>();
  auto list = std::make_shared<Sprite>();
  stage->addChild(list);
  list->setPosition(100, 10);
  list->setScale(2);
  for (int i = 0; i < 4; ++i) {
    auto row = std::make_shared<Quad>(50, 20);
    row->setY(static_cast<float>(i) * 20);
    row->setVisible(i < 2);  // the lower rows are hidden
    list->addChild(row);
  }
  // In its own space the list's position and scale do not count: four rows of 20 make 80, hidden
  // ones included.
  expectRect(list->getBounds(list.get()), 0, 0, 50, 80);
  expectRect(list->getBounds(stage.get()), 100, 10, 100, 160);
  // Row 3 sits at y 60 in the list, which gives 10 + 60 * 2 = 130 on the stage.
  expectRect(list->getChildAt(3)->getBounds(stage.get()), 100, 130, 100, 40);
  // A sibling's space.
  auto other = std::make_shared<Sprite>();
  stage->addChild(other);
  other->setPosition(50, 0);
  // Goes up to the common parent and down again: 100 on the stage is 100 - 50 = 50 in other.
  expectRect(list->getChildAt(0)->getBounds(other.get()), 50, 10, 100, 40);
}

TEST(Bounds, SettingWidthScalesAndKeepsMirror) {
  auto q = std::make_shared<Quad>(100, 50);
  q->setWidth(50);
  EXPECT_NEAR(q->scaleX(), 0.5f, 1e-5);
  q->setScaleX(-1);
  // The new size sets the amount of the scale, 200 / 100 = 2, and the sign of the old scale is
  // kept.
  q->setWidth(200);
  EXPECT_NEAR(q->scaleX(), -2.0f, 1e-5);
  q->setHeight(25);
  EXPECT_NEAR(q->scaleY(), 0.5f, 1e-5);
}

TEST(Bounds, LocalToGlobalThroughParents) {
  auto stage = std::make_shared<Stage>();
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  stage->addChild(a);
  a->addChild(b);
  a->setPosition(100, 50);
  a->setRotation(kPi / 2);
  b->setPosition(10, 0);
  b->setScale(2);
  // 5 * 2 + 10 = 20 in a's space. The quarter turn makes that 0, 20, and a's position adds 100,
  // 50.
  Point g = b->localToGlobal({5, 0});  // 20 along a's x, which points down
  EXPECT_NEAR(g.x, 100, 1e-3);
  EXPECT_NEAR(g.y, 70, 1e-3);
  Point back = b->globalToLocal(g);
  EXPECT_NEAR(back.x, 5, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  Matrix m = b->getTransformationMatrix(stage.get());
  Point viaMatrix = m.transform(5, 0);
  EXPECT_NEAR(viaMatrix.x, g.x, 1e-3);
  EXPECT_NEAR(viaMatrix.y, g.y, 1e-3);
}

TEST(Bounds, ClipRectCutsBoundsAndHits) {
  auto s = std::make_shared<Sprite>();
  s->addChild(std::make_shared<Quad>(100, 100));
  s->setClipRect(Rectangle{0, 0, 97, 40});
  expectRect(s->getBounds(s.get()), 0, 0, 97, 40);
  EXPECT_NE(s->hitTest({10, 10}), nullptr);
  EXPECT_EQ(s->hitTest({10, 60}), nullptr);
  // Replaces the clip rectangle instead of narrowing it: the two do not overlap, so a combination
  // would leave nothing to hit.
  s->setMask(Rectangle{0, 50, 100, 50});  // switch to the other mask
  EXPECT_NE(s->hitTest({10, 60}), nullptr);
}

namespace {
// Draws at whole points but reports the exact position.
class SnappedQuad : public Quad {
 public:
  SnappedQuad() : Quad(10, 10) {}
  float x() const override { return _exactX; }
  void setX(float v) override {
    _exactX = v;
    // Hands the rounded value to the base class, where the bounds take it from, while x() answers
    // with the exact one.
    Quad::setX(std::round(v));
  }

 private:
  float _exactX = 0;
};
}  // namespace

TEST(Bounds, OverriddenPositionSnapsWhatIsDrawn) {
  auto parent = std::make_shared<Sprite>();
  auto q = std::make_shared<SnappedQuad>();
  parent->addChild(q);
  q->setX(10.4f);
  EXPECT_FLOAT_EQ(q->x(), 10.4f);
  // Would be 10.4 if the bounds were computed through the overridden x().
  EXPECT_FLOAT_EQ(q->getBounds(parent.get()).x, 10.0f);
}
