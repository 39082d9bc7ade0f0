/*
 * Follows injected touches from the hit test to the listeners on a small tree: a stage, a layer
 * and two overlapping quads. The first touch phase picks the target, later phases stay with it,
 * and the events bubble up to the stage. Listeners record what they hear in local variables, which
 * the tests compare after the injections. Injection runs the listeners before it returns, so no
 * frame has to be advanced in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

using namespace platform;

// The layer holds "bottom", covering 0 to 200 both ways, and "top", covering 50 to 150 and added
// later so that it lies in front. A point such as (60, 60) is inside both, (10, 10) only inside
// "bottom".
class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = std::make_shared<Stage>(960, 640);
    layer = std::make_shared<Sprite>();
    stage->addChild(layer);
    bottom = std::make_shared<Quad>(200, 200);
    bottom->setName("bottom");
    top = std::make_shared<Quad>(100, 100);
    top->setName("top");
    top->setPosition(50, 50);
    layer->addChild(bottom);
    layer->addChild(top);
  }
  std::shared_ptr<Stage> stage;
  std::shared_ptr<Sprite> layer;
  std::shared_ptr<Quad> bottom, top;
};

TEST_F(TouchTest, HitTestRespectsStackingVisibleAndTouchable) {
  EXPECT_EQ(stage->hitTest({60, 60}), top.get());
  EXPECT_EQ(stage->hitTest({10, 10}), bottom.get());
  // Where no child is hit the stage itself is the answer, not null.
  EXPECT_EQ(stage->hitTest({500, 500}), stage.get());
  top->setVisible(false);
  EXPECT_EQ(stage->hitTest({60, 60}), bottom.get());
  top->setVisible(true);
  top->setTouchable(false);
  EXPECT_EQ(stage->hitTest({60, 60}), bottom.get());
  // An untouchable container hides its children (a popup backdrop blocks).
  layer->setTouchable(false);
  EXPECT_EQ(stage->hitTest({10, 10}), stage.get());
  layer->setTouchable(true);
  // "top" goes behind and becomes touchable again, so the last check depends on the stacking order
  // alone.
  layer->setChildIndex(top.get(), 0);
  top->setTouchable(true);
  EXPECT_EQ(stage->hitTest({60, 60}), bottom.get());
}

TEST_F(TouchTest, TouchKeepsTargetAndBubblesToStage) {
  std::vector<TouchPhase> onTop;
  std::vector<std::string> onStage;
  top->addEventListener(DisplayEvents::TOUCH, [&](Event& e) {
    // ASSERT returns from the listener only; the test body runs on and its own checks follow.
    const TouchEvent* te = TouchEvent::from(e);
    ASSERT_NE(te, nullptr);
    if (auto t = te->getTouch(top.get())) onTop.push_back(t->phase);
    top->setTouchable(false);  // becoming untouchable mid-touch keeps the target
  });
  stage->addEventListener(DisplayEvents::TOUCH, [&](Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    // An event lists the touches that rest as well, so they are filtered out to keep the one that
    // changed.
    for (const Touch& t : te->touches)
      if (t.phase != TouchPhase::Stationary) onStage.push_back(t.target ? t.target->name() : "?");
  });
  stage->injectTouch(1, TouchPhase::Began, 60, 60);
  stage->injectTouch(1, TouchPhase::Moved, 400, 400);  // far outside
  stage->injectTouch(1, TouchPhase::Ended, 400, 400);
  EXPECT_EQ(onTop, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(onStage, (std::vector<std::string>{"top", "top", "top"}));
  // The next touch no longer hits it.
  stage->injectTouch(1, TouchPhase::Began, 60, 60);
  stage->injectTouch(1, TouchPhase::Ended, 60, 60);
  // A new touch is hit-tested afresh, and "top" has been untouchable since the first listener
  // call.
  EXPECT_EQ(onStage.back(), "bottom");
}

TEST_F(TouchTest, MultitouchListsEveryTouchWithItsTarget) {
  std::vector<size_t> counts;
  bool sawBottomStationary = false;
  stage->addEventListener(DisplayEvents::TOUCH, [&](Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    counts.push_back(te->touches.size());
    if (auto t = te->getTouch(bottom.get(), TouchPhase::Stationary)) sawBottomStationary = t->id == 1;
  });
  stage->injectTouch(1, TouchPhase::Began, 10, 10);
  stage->injectTouch(2, TouchPhase::Began, 60, 60);
  stage->injectTouch(2, TouchPhase::Moved, 70, 70);
  stage->injectTouch(2, TouchPhase::Ended, 70, 70);
  stage->injectTouch(1, TouchPhase::Ended, 10, 10);
  // One entry per injection, though the two fingers have different targets. An ending touch is
  // still listed in its own event, hence 2 for the fourth injection, and is gone from the next.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 2, 2, 1}));
  EXPECT_TRUE(sawBottomStationary);
  EXPECT_EQ(stage->touchProcessor().activeTouches(), 0);
}

TEST_F(TouchTest, TargetDisposedDuringTouchLeavesTheRestWorking) {
  int stageHeard = 0;
  // The target leaves the tree and is disposed while its own event is still on the way up.
  top->addEventListener(DisplayEvents::TOUCH, [&](Event&) { top->removeFromParent(true); });
  stage->addEventListener(DisplayEvents::TOUCH, [&](Event&) { stageHeard++; });
  stage->injectTouch(1, TouchPhase::Began, 60, 60);
  // Removal dropped the layer's reference and this drops the fixture's, so the end of the touch
  // has to work without relying on the target. The listener on "top" goes through this member and
  // must not run again.
  top.reset();
  stage->injectTouch(1, TouchPhase::Ended, 60, 60);
  EXPECT_EQ(stageHeard, 2);  // the first bubbled before removal; the end goes to the stage
}

TEST_F(TouchTest, TouchLocationInObjectSpace) {
  layer->setPosition(10, 20);
  layer->setScale(2);
  std::optional<Point> local;
  top->addEventListener(DisplayEvents::TOUCH, [&](Event& e) {
    if (auto t = TouchEvent::from(e)->getTouch(top.get(), TouchPhase::Began)) local = t->getLocation(*top);
  });
  // Built from the inside out: (10, 20) in "top", which sits at (50, 50), is (60, 70) in the
  // layer; doubled and shifted by the layer's position it is (130, 160) on the stage.
  stage->injectTouch(1, TouchPhase::Began, 10 + 2 * 60, 20 + 2 * 70);
  // Stays empty if the listener never found a touch in its first phase, which keeps the checks
  // below from reading nothing.
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 10, 1e-4);
  EXPECT_NEAR(local->y, 20, 1e-4);
}
