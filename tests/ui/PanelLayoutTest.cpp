/*
 * Checks where KPanel puts its elements, how it reports its size, how panels are found by area id,
 * and what disposal does to pooled and ordinary children. The layout tests place small boxes of
 * known size and compare coordinates worked out by hand, covering alignment words, paddings,
 * pivots and placement beside another element. The registry and pool tests use shared state that
 * outlives a single panel, so they also check what is left there after dispose().
 */
#include <gtest/gtest.h>

#include "core/pool/ObjectPoolProvider.h"
#include "core/pool/PoolableClip.h"
#include "platform/display/Quad.h"
#include "support/UiTestBase.h"
#include "ui/KPanel.h"
#include "ui/UIHelper.h"

using platform::Quad;

namespace {
std::shared_ptr<Quad> box(float w, float h) { return std::make_shared<Quad>(w, h); }

// A pooled clip whose poolId is the same name its pool is created under in the disposal test
// below.
struct Flash : PoolableClip {
  Flash() : PoolableClip({TextureProvider::Instance()->getTexture("ingame", "coin_soft")}) {}
  std::string poolId() const override { return "flash"; }
};
}  // namespace

class PanelLayoutTest : public UiTest {};

TEST_F(PanelLayoutTest, FixedOrMeasuredSize) {
  KPanel measured;
  auto child = box(120, 40);
  child->setPosition(10, 5);
  measured.addChild(child);
  EXPECT_FLOAT_EQ(measured.width(), 120);  // the bounds of the contents
  // A size of 0 means measured on that axis: the width stays 300 although the child is 500 wide,
  // while the height follows the child's 40.
  KPanel fixed(300, 0);
  fixed.addElementPX(box(500, 40), 0, 0);
  EXPECT_FLOAT_EQ(fixed.width(), 300);
  EXPECT_FLOAT_EQ(fixed.height(), 40);
}

TEST_F(PanelLayoutTest, AlignmentWordsAndPaddings) {
  struct Case {
    const char* h;
    const char* v;
    float x, y;
  };
  // A 100 x 50 object at scale 0.5 (bounds 50 x 25) with pivot (50, 20):
  // the scaled pivot (25, 10) is added on every aligned axis.
  const Case cases[] = {{"left", "top", 25, 10},
                        {"center", "center", 200, 147.5f},
                        {"right", "bottom", 375, 285},
                        {"sideways", "nowhere", 7 + 3, 9 - 2}};
  for (const Case& c : cases) {
    KPanel panel(400, 300);
    auto q = box(100, 50);
    q->setScale(0.5f);
    q->setPivotX(50);
    q->setPivotY(20);
    q->setPosition(7, 9);
    const bool unknown = std::string(c.h) == "sideways";
    panel.addElement(q, c.h, c.v, unknown ? 3 : 0, unknown ? -2 : 0);
    EXPECT_FLOAT_EQ(q->x(), c.x) << c.h;
    EXPECT_FLOAT_EQ(q->y(), c.y) << c.v;
  }
  KPanel panel(400, 300);
  auto q = box(100, 50);
  // The default padding of 13 pushes inward from an edge and leaves a centred axis alone, so x is
  // plainly (400 - 100) / 2 = 150.
  panel.addElementWithDefaultPadding(q, "center", "bottom");
  EXPECT_FLOAT_EQ(q->x(), 150);
  EXPECT_FLOAT_EQ(q->y() + q->height(), 300 - 13);
  panel.addElementWithDefaultPadding(q, "left", "top");
  EXPECT_FLOAT_EQ(q->x(), 13);
  EXPECT_FLOAT_EQ(q->y(), 13);
  panel.addElementWithDefaultPadding(q, "right", "center");
  EXPECT_FLOAT_EQ(q->x(), 400 - 100 - 13);
  EXPECT_EQ(panel.numChildren(), 1);  // placing again only moves it
}

TEST_F(PanelLayoutTest, NextToPlacement) {
  KPanel panel(400, 300);
  auto other = box(100, 40);
  panel.addElementPX(other, 50, 60);
  auto q = box(20, 10);
  // The words name the side outside the other element, which covers x 50 to 150 and y 60 to 100.
  // "bottom" starts at 100, and "center" gives 50 + (100 - 20) / 2 = 90.
  panel.addElementNextToElement(q, *other, "center", "bottom");
  EXPECT_FLOAT_EQ(q->x(), 90);
  EXPECT_FLOAT_EQ(q->y(), 100);
  panel.addElementNextToElement(q, *other, "right", "center", 5, 0);
  EXPECT_FLOAT_EQ(q->x(), 155);
  EXPECT_FLOAT_EQ(q->y(), 75);
  // "left" and "top" step back by the placed object's own size: 50 - 20 = 30 and 60 - 10 = 50.
  panel.addElementNextToElement(q, *other, "left", "top");
  EXPECT_FLOAT_EQ(q->x(), 30);
  EXPECT_FLOAT_EQ(q->y(), 50);
  // The placed object's pivot is added unscaled.
  q->setScale(2);
  q->setPivotX(4);
  panel.addElementNextToElement(q, *other, "right", "top");
  // 150 + 4 = 154; the scaled pivot that addElement uses would give 158.
  EXPECT_FLOAT_EQ(q->x(), 154);
}

TEST_F(PanelLayoutTest, AreaRegistryKeepsTheNewerPanel) {
  auto oldScreen = std::make_shared<KPanel>();
  auto newScreen = std::make_shared<KPanel>();
  oldScreen->setAreaid("garage");
  newScreen->setAreaid("garage");
  EXPECT_EQ(KPanel::getPanelById("garage"), newScreen.get());
  // Disposal clears the registry entry only while it still points to the panel being disposed;
  // otherwise closing an old screen would unregister its successor.
  oldScreen->dispose();  // the old screen no longer owns the id
  EXPECT_EQ(KPanel::getPanelById("garage"), newScreen.get());
  newScreen->dispose();
  EXPECT_EQ(KPanel::getPanelById("garage"), nullptr);
  EXPECT_EQ(KPanel::getPanelById("never"), nullptr);
  auto renamed = std::make_shared<KPanel>();
  renamed->setAreaid("a");
  // Taking a new id also releases the previous one, so a panel is not found under both.
  renamed->setAreaid("b");
  EXPECT_EQ(KPanel::getPanelById("a"), nullptr);
  EXPECT_EQ(KPanel::getPanelById("b"), renamed.get());
}

TEST_F(PanelLayoutTest, DisposeGivesPooledChildrenBack) {
  auto& pools = ObjectPoolProvider::Instance();
  pools.createNewPool<Flash>("flash", false);
  auto clip = pools.getNextObjectFromPoolAs<Flash>("flash");
  auto parent = std::make_shared<KPanel>();
  auto panel = std::make_shared<KPanel>();
  parent->addChild(panel);
  auto image = box(10, 10);
  panel->addChild(clip);
  panel->addChild(image);
  // Pooled children are detached and handed back to their pool, ready for reuse, while ordinary
  // children are disposed along with the panel.
  panel->dispose();
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_FALSE(clip->isDisposed());
  EXPECT_EQ(pools.getPool("flash")->freeCount(), 1);
  EXPECT_TRUE(image->isDisposed());
  EXPECT_EQ(parent->numChildren(), 0);
  // The pool registry is shared, so the pool is removed here and does not stay behind for later
  // tests.
  pools.dispose();
}

TEST_F(PanelLayoutTest, SeparatorSitsCentredUnderItsObject) {
  KPanel panel(400, 300);
  auto title = box(200, 40);
  panel.addElementPX(title, 100, 20);
  auto sep = UIHelper::addSeperator(panel, *title);
  EXPECT_FLOAT_EQ(sep->width(), 368);
  // The separator starts at the title's lower edge, 20 + 40 = 60. Its centre of 200 is the middle
  // of the title, 100 + 200 / 2, and of the 400 wide panel alike.
  EXPECT_FLOAT_EQ(sep->y(), 60);
  EXPECT_FLOAT_EQ(sep->x() + sep->width() / 2, 200);
}
