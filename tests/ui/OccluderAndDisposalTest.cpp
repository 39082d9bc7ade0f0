/*
 * Checks how OccludingVerticalScroller files children into fixed-height cells and shows only those
 * near the window, and how disposal spreads through panels, scrollers and buttons. The scroller
 * tests set y by hand and then run a visibility pass, since changing y and showing rows are
 * separate steps. The disposal tests contrast a scroller, which lets go of its children
 * undisposed, with KPanel, which disposes them too, and end with a button destroyed from inside
 * its own callback.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "support/UiTestBase.h"
#include "ui/KButton.h"
#include "ui/list/OccludingVerticalScroller.h"

using platform::Quad;

class OccluderAndDisposalTest : public UiTest {};

TEST_F(OccluderAndDisposalTest, ChildrenAreFiledByTheirVerticalExtent) {
  OccludingVerticalScroller grid(160);
  struct Case {
    float y, h;
    int first, last;
  };
  // With cells of 160, a child from 150 to 170 spans cells 0 and 1, while 320 to 330 lies wholly
  // in cell 2. A child above the origin is clamped into cell 0.
  for (const Case& c : {Case{0, 50, 0, 0}, Case{150, 20, 0, 1}, Case{320, 10, 2, 2}, Case{-50, 10, 0, 0}}) {
    auto q = std::make_shared<Quad>(10, c.h);
    q->setY(c.y);
    grid.addChild(q);
    EXPECT_FALSE(q->visible());
    for (int i = 0; i <= 3; ++i)
      EXPECT_EQ(grid.cellHolds(i, q.get()), i >= c.first && i <= c.last) << c.y << " cell " << i;
  }
  auto moved = std::make_shared<Quad>(10, 10);
  grid.addChild(moved);
  grid.removeChild(moved.get());
  EXPECT_FALSE(grid.cellHolds(0, moved.get()));
}

TEST_F(OccluderAndDisposalTest, YIsKeptExactButDrawnWhole) {
  OccludingVerticalScroller grid(160);
  grid.setY(-3.7f);
  EXPECT_FLOAT_EQ(grid.y(), -3.7f);
  // The drawn offset is cut toward zero: -3.7 becomes -3, where rounding or flooring would give
  // -4.
  EXPECT_FLOAT_EQ(grid.transformationMatrix().ty, -3);
}

TEST_F(OccluderAndDisposalTest, PassesShowOnlyTheRowsOnScreen) {
  auto grid = std::make_shared<OccludingVerticalScroller>(160);
  stage->addChild(grid);
  std::vector<std::shared_ptr<Quad>> rows;
  for (int i = 0; i < 12; ++i) {
    rows.push_back(std::make_shared<Quad>(10, 100));
    rows.back()->setY(static_cast<float>(i * 160));
    grid->addChild(rows.back());
  }
  grid->updateVisibleForced();
  EXPECT_TRUE(rows[4]->visible());  // cells 0..4 for a 640 high window
  EXPECT_FALSE(rows[5]->visible());
  grid->setY(-800);  // cell 5 at the top: cells 4..9 show
  grid->updateVisible();
  EXPECT_FALSE(rows[3]->visible());
  EXPECT_TRUE(rows[4]->visible());
  EXPECT_TRUE(rows[9]->visible());
  EXPECT_FALSE(rows[10]->visible());
  // Hiding a row by hand makes a skipped pass observable: a pass that went over the range again
  // would show it.
  rows[9]->setVisible(false);
  grid->updateVisible();  // unchanged range: nothing touched
  EXPECT_FALSE(rows[9]->visible());
  grid->dispose();
  EXPECT_EQ(grid->numChildren(), 0);
  // The scroller drops its children without disposing them; the rows vector still owns them.
  EXPECT_FALSE(rows[0]->isDisposed());
}

TEST_F(OccluderAndDisposalTest, NestedPanelsDisposeOnce) {
  auto outer = std::make_shared<KPanel>();
  stage->addChild(outer);
  auto inner = std::make_shared<KPanel>();
  auto leaf = std::make_shared<Quad>(5, 5);
  inner->addChild(leaf);
  outer->addChild(inner);
  outer->addChild(std::make_shared<Quad>(5, 5));
  outer->dispose();
  EXPECT_TRUE(inner->isDisposed());
  EXPECT_TRUE(leaf->isDisposed());
  EXPECT_EQ(outer->parent(), nullptr);
  EXPECT_EQ(outer->numChildren(), 0);
}

TEST_F(OccluderAndDisposalTest, ACallbackMayDisposeItsOwnButton) {
  auto holder = std::make_shared<KPanel>();
  stage->addChild(holder);
  std::weak_ptr<KButton> weak;
  {
    // The callback takes holder by reference; a shared_ptr copy would form an ownership cycle of
    // holder, button and callback. The callback does not touch self after the removal.
    auto b = std::make_shared<KButton>("Bye", 1, [&](KButton& self) {
      self.dispose();
      holder->removeChildren(0, -1, true);
    });
    b->setId("x");
    holder->addChild(b);
    // Only a weak reference leaves this block, so expired() below shows that nothing still owns
    // the button once the tap is over.
    weak = b;
  }
  tap(60, 30);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(events, std::vector<std::string>{"x"});
  EXPECT_EQ(KButton::getButtonById("x"), nullptr);
  tap(60, 30);  // nothing left to hear it
}
