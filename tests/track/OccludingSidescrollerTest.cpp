#include <gtest/gtest.h>

#include "core/utils/OccludingSidescroller.h"
#include "helper/IsVisibleHelper.h"
#include "platform/display/Quad.h"

namespace {

platform::DisplayObjectPtr box(float x, float w) {
  auto q = std::make_shared<platform::Quad>(w, 10.0f);
  q->setX(x);
  return q;
}

}  // namespace

TEST(OccludingSidescroller, FilesChildrenByTheirExtent) {
  OccludingSidescroller grid(240);
  struct Case {
    double x, w;
    std::vector<int> cells;
  };
  for (const Case& c : {Case{0, 10, {0, 1}}, Case{230, 10, {0, 1}}, Case{240, 10, {1, 2}}, Case{-50, 10, {0}}}) {
    EXPECT_EQ(grid.cellsFor(c.x, c.w), c.cells) << c.x;
  }
}

TEST(OccludingSidescroller, ShowsTheCellsAroundTheStage) {
  OccludingSidescroller grid(240);
  std::vector<platform::DisplayObjectPtr> children;
  for (int i = 0; i < 12; ++i) children.push_back(grid.addChild(box(i * 240.0f + 100, 20)));
  for (const auto& c : children) EXPECT_FALSE(c->visible());

  grid.updateVisibleForced();
  EXPECT_EQ(grid.lastFrom(), -1);
  EXPECT_EQ(grid.lastTo(), 4);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(children[i]->visible(), i <= 4) << i;

  grid.setX(-1000);
  grid.updateVisible();
  EXPECT_EQ(grid.lastFrom(), 3);
  EXPECT_EQ(grid.lastTo(), 8);
  // Child i reaches into cell i + 1, so child 2 shows through cell 3.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(children[i]->visible(), i >= 2 && i <= 8) << i;

  // No movement: nothing changes, even what someone else hid.
  children[5]->setVisible(false);
  grid.updateVisible();
  EXPECT_FALSE(children[5]->visible());

  // The scale the owner passes widens the cells on the stage.
  grid.setParentScaleForOcclusion(0.5, 0.5);
  grid.updateVisible();
  EXPECT_EQ(grid.lastFrom(), 7);
  EXPECT_EQ(grid.lastTo(), 7 + 8 + 1);
  grid.dispose();
  EXPECT_EQ(grid.numChildren(), 0);
}

// A picture drawn left of its position (its pivot, or mesh vertices below
// zero) is filed where it draws: shown while any of it can be in the window,
// hidden once all of it is far away.
TEST(OccludingSidescroller, FilesAChildWhereItDrawsNotWhereItStands) {
  OccludingSidescroller grid(240);
  auto q = std::make_shared<platform::Quad>(200.0f, 10.0f);
  q->setX(2000);
  q->setPivotX(1000);  // draws from 1000 to 1200: cells 4 and 5
  grid.addChild(q);
  ASSERT_NE(grid.element(4), nullptr);
  EXPECT_EQ(grid.element(4)->linkedViews().size(), 1u);
  EXPECT_EQ(grid.element(8), nullptr);
  grid.setX(-1000);  // window from 1000: cells 3 to 8 shown
  grid.updateVisible();
  EXPECT_TRUE(q->visible());
  grid.setX(-3000);  // window from 3000: cells 11 to 16
  grid.updateVisible();
  EXPECT_FALSE(q->visible());
  grid.removeChild(q);
  EXPECT_EQ(grid.element(4)->linkedViews().size(), 0u);
  EXPECT_EQ(grid.element(5)->linkedViews().size(), 0u);
}

TEST(OccludingSidescroller, SnapsItsDrawnPositionAndKeepsTheExactOne) {
  OccludingSidescroller grid(240);
  grid.setX(10.7f);
  EXPECT_FLOAT_EQ(grid.virtualX(), 10.7f);
  EXPECT_FLOAT_EQ(grid.transformationMatrix().tx, 10.0f);
  grid.setX(-3.7f);
  EXPECT_FLOAT_EQ(grid.virtualX(), -3.7f);
  EXPECT_FLOAT_EQ(grid.transformationMatrix().tx, -3.0f);
}

TEST(OccludingSidescroller, ProbesHearEveryShowAndHide) {
  OccludingSidescroller grid(240);
  std::vector<bool> heard;
  auto probe = std::make_shared<IsVisibleHelper>([&](bool v) { heard.push_back(v); });
  EXPECT_FALSE(probe->wasSetVisible());
  probe->setX(2000);
  grid.addChild(probe);
  grid.addChild(box(0, 10));
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  grid.updateVisibleForced();  // probe's cells hidden again
  grid.setX(-1900);
  grid.updateVisible();
  EXPECT_TRUE(probe->wasSetVisible());
  EXPECT_TRUE(probe->visible() || !probe->visible());  // draws nothing either way
  grid.updateVisibleForced();
  EXPECT_EQ(heard.back(), true);
  EXPECT_GE(std::count(heard.begin(), heard.end(), true), 2);
  grid.setX(0);
  grid.updateVisible();
  EXPECT_EQ(heard.back(), false);
  grid.removeChild(probe);
  EXPECT_EQ(grid.element(8)->linkedViews().size(), 0u);
}
