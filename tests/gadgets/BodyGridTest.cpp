#include "GadgetFixture.h"
#include "core/utils/OccludingBodySidescroller.h"

namespace {
b2Body* boxFrom(PhysicsContext* ctx, double x0, double x1) {
  b2BodyDef bd;
  b2Body* b = ctx->createBody(bd);
  b2PolygonShape s;
  s.SetAsBox(static_cast<float>((x1 - x0) / 2), 0.5f, b2Vec2(static_cast<float>((x0 + x1) / 2), 0), 0);
  b2FixtureDef fd;
  fd.shape = &s;
  ctx->createFixture(b, fd);
  return b;
}
}  // namespace

// The enabled bodies per car cell follow the grid's table: near the start
// nothing is switched off, further on the cells around the car.
TEST_F(GadgetFixture, BodyGridSwitchesTheCellsAroundTheCarCell) {
  ctx()->startPhysics(false);
  double carX = 0;  // pixels
  OccludingBodySidescroller grid([&] { return carX; }, 16);
  std::vector<b2Body*> cells;  // one body in the middle of each 16 m cell 0..9
  for (int i = 0; i < 10; ++i) {
    cells.push_back(boxFrom(ctx(), i * 16 + 6, i * 16 + 10));
    grid.addChild(cells.back());
  }
  b2Body* wide = boxFrom(ctx(), 30, 34);  // cells 1 and 2
  grid.addChild(wide);
  b2Body* leftOfStart = boxFrom(ctx(), -10, -5);
  grid.addChild(leftOfStart);
  for (b2Body* b : cells) EXPECT_FALSE(b->IsEnabled());

  auto on = [&] {
    std::vector<int> out;
    for (int i = 0; i < 10; ++i)
      if (cells[static_cast<size_t>(i)]->IsEnabled()) out.push_back(i);
    return out;
  };
  struct Case {
    double metres;
    std::vector<int> cellsOn;
    bool wideOn;
  };
  const Case drive[] = {
      {0, {0, 1}, true},     {20, {0, 1, 2}, true},       {47, {0, 1, 2, 3}, true},
      {49, {2, 3, 4}, true}, {70, {3, 4, 5}, false},      {100, {5, 6, 7}, false},
      {60, {2, 3, 4}, true}, {40, {0, 1, 2, 3, 4}, true},  // back to cell 2: nothing goes off
  };
  bool first = true;
  for (const Case& c : drive) {
    carX = c.metres * 30;
    first ? grid.updateVisibleForced() : grid.updateVisible();
    first = false;
    EXPECT_EQ(on(), c.cellsOn) << "car at " << c.metres << " m";
    EXPECT_EQ(wide->IsEnabled(), c.wideOn) << "car at " << c.metres << " m";
  }
  EXPECT_TRUE(grid.element(0)->linkedViews().size() >= 2u);  // a body left of 0 is filed in cell 0

  // Without a car only cells 0 and 1 run.
  OccludingBodySidescroller replay(nullptr, 16);
  b2Body* far = boxFrom(ctx(), 100, 101);
  b2Body* near = boxFrom(ctx(), 17, 18);
  replay.addChild(far);
  replay.addChild(near);
  replay.updateVisibleForced();
  EXPECT_FALSE(far->IsEnabled());
  EXPECT_TRUE(near->IsEnabled());
  grid.dispose();
  replay.dispose();
}
