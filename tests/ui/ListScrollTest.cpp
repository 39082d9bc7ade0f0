/*
 * Drives scrolling lists with simulated touches and hand-called update() steps, then checks
 * content position, velocity, row visibility and the movement events sent through
 * UIEventDispatcher. makeList supplies a list already on the stage, and the fixture's listeners
 * append a word per start or stop event to listEvents, so the order of events can be compared as a
 * vector. A drag goes through Began, a Moved past the threshold, further Moved steps and Ended;
 * after that update() glides the content or pulls it back into range. The last tests cover
 * ButtonHelper, whose targets are locked during a drag, and the timer that steps a list without a
 * call to update().
 */
#include <gtest/gtest.h>

#include "core/logging/Logger.h"
#include "platform/display/Quad.h"
#include "platform/time/Clock.h"
#include "support/UiTestBase.h"
#include "ui/ButtonHelper.h"
#include "ui/UIEventDispatcher.h"
#include "ui/list/HorizontalDirectionList.h"
#include "ui/list/RubberBand.h"
#include "ui/list/VerticalDirectionList.h"

using platform::TouchPhase;

class ListScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto& d = UIEventDispatcher::Instance();
    // Both handlers capture this, and the dispatcher is a shared instance, so the ids are kept for
    // TearDown to remove the handlers before the fixture is destroyed.
    starts = d.addEventListener(UIEventDispatcher::LIST_MOVEMENT_START,
                                [this](platform::Event&) { listEvents.push_back("start"); });
    stops = d.addEventListener(UIEventDispatcher::LIST_MOVEMENT_STOP,
                               [this](platform::Event&) { listEvents.push_back("stop"); });
  }
  void TearDown() override {
    UIEventDispatcher::Instance().removeEventListener(starts);
    UIEventDispatcher::Instance().removeEventListener(stops);
    UiTest::TearDown();
  }
  // A 400 x 300 list at the stage origin holding `rows` rows 100 high.
  std::shared_ptr<HorizontalDirectionList> makeList(int rows, bool localPress = true) {
    auto list = std::make_shared<HorizontalDirectionList>(400, 300, "center", 5, localPress);
    for (int i = 0; i < rows; ++i) list->addElement(std::make_shared<platform::Quad>(200, 100));
    stage->addChild(list);
    return list;
  }
  double contentY(const HorizontalDirectionList& l) { return l.getContentPosition(); }
  std::vector<std::string> listEvents;
  platform::ListenerId starts = 0, stops = 0;
};

TEST_F(ListScrollTest, MaskSizeAlignmentAndValidRectangle) {
  auto list = makeList(5);
  // The usable width is 12 less than the 400 asked for. Centring a 200 wide row in it gives x =
  // (388 - 200) / 2 = 94, and with a gap of 5 the fifth row starts at 4 * 105 = 420.
  EXPECT_FLOAT_EQ(list->width(), 388);
  EXPECT_FLOAT_EQ(list->height(), 300);
  EXPECT_FLOAT_EQ(list->elements()[0]->x(), 94);
  EXPECT_FLOAT_EQ(list->elements()[4]->y(), 420);
  // The content is 420 + 100 = 520 high in a 300 high mask, so it may rise by 220. The valid
  // rectangle starts at -220 and is 220 + 520 = 740 high.
  EXPECT_FLOAT_EQ(list->rubberBand().space().y, -220);
  EXPECT_FLOAT_EQ(list->rubberBand().space().height, 740);
  auto right = std::make_shared<HorizontalDirectionList>(400, 300, "other");
  right->addElement(std::make_shared<platform::Quad>(100, 10));
  // An alignment word other than "left" or "center" ends up on the right: 388 - 100 = 288.
  EXPECT_FLOAT_EQ(right->elements()[0]->x(), 288);
  auto row = std::make_shared<VerticalDirectionList>(400, 300, "other");
  row->addElement(std::make_shared<platform::Quad>(100, 10));
  row->addElement(std::make_shared<platform::Quad>(100, 10));
  // VerticalDirectionList lays its elements out side by side, 100 + 5 apart, and here the
  // alignment word acts on y: 300 - 10 = 290.
  EXPECT_FLOAT_EQ(row->elements()[1]->x(), 105);
  EXPECT_FLOAT_EQ(row->elements()[1]->y(), 290);
}

TEST_F(ListScrollTest, ThresholdBeforeTheDragMovesAnything) {
  auto list = makeList(5);
  touch(TouchPhase::Began, 100, 200);
  touch(TouchPhase::Moved, 100, 180);  // exactly 20: still a press
  touch(TouchPhase::Ended, 100, 180);
  EXPECT_TRUE(listEvents.empty());
  EXPECT_DOUBLE_EQ(contentY(*list), 0);
  touch(TouchPhase::Began, 100, 200);
  // The move that crosses the threshold only starts the drag. Later moves are measured from this
  // point, so going from 170 to 160 shifts the content by -10 and not by -40.
  touch(TouchPhase::Moved, 100, 170);  // passes the threshold: not applied
  EXPECT_EQ(listEvents, std::vector<std::string>{"start"});
  EXPECT_DOUBLE_EQ(contentY(*list), 0);
  touch(TouchPhase::Moved, 100, 160);
  EXPECT_DOUBLE_EQ(contentY(*list), -10);
  touch(TouchPhase::Ended, 100, 160);
  EXPECT_EQ(listEvents, (std::vector<std::string>{"start", "stop"}));
  EXPECT_FALSE(list->isDragging());
}

TEST_F(ListScrollTest, ReleaseVelocityIsTheMeanOfTheLastDeltasAndGlides) {
  auto list = makeList(5);
  touch(TouchPhase::Began, 100, 200);
  touch(TouchPhase::Moved, 100, 170);
  float y = 170;
  // The three deltas average (-4 - 6 - 8) / 3 = -6. The -30 that started the drag is not part of
  // the mean.
  for (float d : {-4.0f, -6.0f, -8.0f}) touch(TouchPhase::Moved, 100, y += d);
  touch(TouchPhase::Ended, 100, y);
  EXPECT_FLOAT_EQ(list->velocity().y, -6);
  const double before = contentY(*list);  // -18
  // Each step first multiplies the velocity by 0.9 and then moves the content: -6 * 0.9 = -5.4,
  // then -5.4 * 0.9 = -4.86.
  list->update();
  EXPECT_NEAR(contentY(*list) - before, -5.4, 1e-4);
  list->update();
  EXPECT_NEAR(contentY(*list) - before, -5.4 - 4.86, 1e-4);

  // Twelve moves: only the last ten count.
  auto other = makeList(5);
  other->setPosition(500, 0);
  touch(TouchPhase::Began, 600, 200, 2);
  touch(TouchPhase::Moved, 600, 230, 2);
  y = 230;
  for (int i = 1; i <= 12; ++i) touch(TouchPhase::Moved, 600, y += static_cast<float>(i), 2);
  touch(TouchPhase::Ended, 600, y, 2);
  // The deltas 1 and 2 have dropped out, leaving 75 / 10 = 7.5; a mean over all twelve would be
  // 6.5.
  EXPECT_FLOAT_EQ(other->velocity().y, 7.5f);  // mean of 3..12
}

TEST_F(ListScrollTest, RubberBandPullsBackIntoTheValidRectangle) {
  auto list = makeList(5);
  // Each update keeps 0.6 of the distance to the nearest valid position. Above the upper limit of
  // 0 that gives 50, 30, 18. Below the lower limit of -220, the excess of 80 shrinks to 48 and
  // then 28.8, hence -268 and -248.8.
  list->setContentPositionY(50);
  list->update();
  EXPECT_NEAR(contentY(*list), 30, 1e-4);
  list->update();
  EXPECT_NEAR(contentY(*list), 18, 1e-4);
  list->setContentPositionY(-300);
  list->update();
  EXPECT_NEAR(contentY(*list), -268, 1e-4);
  list->update();
  EXPECT_NEAR(contentY(*list), -248.8, 1e-3);
  // Two rows fit: the content settles at 0 whatever the drag.
  auto small = makeList(2);
  small->setContentPositionY(-80);
  for (int i = 0; i < 60; ++i) small->update();
  EXPECT_NEAR(small->getContentPosition(), 0, 1e-3);
}

TEST_F(ListScrollTest, RubberBandRefusesABadDamping) {
  platform::Quad q(10, 10);
  // Both ends of the range are refused, so a damping of exactly 0 or 1 throws from the
  // constructor.
  EXPECT_THROW(RubberBand band(&q, {}, 1.0), LogCrashError);
  EXPECT_THROW(RubberBand band(&q, {}, 0.0), LogCrashError);
}

TEST_F(ListScrollTest, RowsOffScreenAreCulled) {
  auto list = std::make_shared<HorizontalDirectionList>(400, 300, "left");
  for (int i = 0; i < 20; ++i) list->addElement(std::make_shared<platform::Quad>(100, 100));
  EXPECT_FALSE(list->elements()[0]->visible());  // hidden until the list reaches the stage
  stage->addChild(list);
  // Cells of 160 units; the window is 640 high: cells 0..4 show (y < 800).
  EXPECT_TRUE(list->elements()[0]->visible());
  // Culling goes by the window and not by the list's own 300 high mask. Row 7 lies at 7 * 105 =
  // 735, in cell 4, and so counts as visible; row 10 at 1050 falls in cell 6.
  EXPECT_TRUE(list->elements()[7]->visible());    // y 735
  EXPECT_FALSE(list->elements()[10]->visible());  // y 1050
  list->setContentPositionY(-1000);
  list->update();
  EXPECT_FALSE(list->elements()[0]->visible());
  EXPECT_TRUE(list->elements()[10]->visible());
  // Rows added while shown stay hidden until a forced pass.
  list->addElement(std::make_shared<platform::Quad>(100, 100));
  // The new row sits at 20 * 105 = 2100, which this scroll position brings to 400 on the stage,
  // inside the window.
  list->setContentPositionY(-1700);
  list->updateVisibleForced();
  EXPECT_TRUE(list->elements().back()->visible());
  list->clear(false);
  EXPECT_TRUE(list->elements().empty());
}

TEST_F(ListScrollTest, TouchLockDuringDragsRestoresEarlierTouchability) {
  auto list = makeList(5);
  auto tab = std::make_shared<platform::Quad>(50, 50);
  auto hidden = std::make_shared<platform::Quad>(50, 50);
  tab->setPosition(700, 0);
  stage->addChild(tab);
  int ended = 0;
  ButtonHelper onTab(tab.get());
  onTab.setEndTouchCallback([&](const std::any&) { ++ended; });
  // Set before the helper is attached and before the drag, so unlocking has an earlier false to
  // restore. Setting every target touchable at the end of a drag would fail the check below.
  hidden->setTouchable(false);
  ButtonHelper onHidden(hidden.get());
  touch(TouchPhase::Began, 100, 200);
  touch(TouchPhase::Moved, 100, 150);
  EXPECT_FALSE(tab->touchable());
  touch(TouchPhase::Began, 720, 20, 2);  // a second finger on the tab does nothing
  touch(TouchPhase::Ended, 720, 20, 2);
  EXPECT_EQ(ended, 0);
  touch(TouchPhase::Ended, 100, 150);
  EXPECT_TRUE(tab->touchable());
  EXPECT_FALSE(hidden->touchable());  // kept as its owner left it
  tap(720, 20);
  EXPECT_EQ(ended, 1);
}

TEST_F(ListScrollTest, ListDisposedMidDragStillEndsTheDrag) {
  auto list = makeList(5);
  auto tab = std::make_shared<platform::Quad>(50, 50);
  ButtonHelper helper(tab.get());
  touch(TouchPhase::Began, 100, 200);
  touch(TouchPhase::Moved, 100, 150);
  EXPECT_FALSE(tab->touchable());
  // Disposal has to send the stop event and lift the lock itself, because the finger is still down
  // and its Ended arrives only after the list is gone.
  list->dispose();
  EXPECT_EQ(listEvents, (std::vector<std::string>{"start", "stop"}));
  EXPECT_TRUE(tab->touchable());
  touch(TouchPhase::Ended, 100, 150);
}

TEST_F(ListScrollTest, ButtonHelperCallbacksAndData) {
  auto tab = std::make_shared<platform::Quad>(50, 50);
  stage->addChild(tab);
  ButtonHelper helper(tab.get());
  std::vector<int> got;
  // A callback without data receives an empty std::any, recorded here as -1, since any_cast<int>
  // on an empty value would throw.
  helper.setEndTouchCallback([&](const std::any& d) { got.push_back(d.has_value() ? std::any_cast<int>(d) : -1); });
  touch(TouchPhase::Began, 10, 10);
  touch(TouchPhase::Moved, 110, 10);
  touch(TouchPhase::Ended, 300, 300);  // far outside: still the tab's touch
  helper.setData(1);
  tap(10, 10);
  tab->setVisible(false);
  tap(10, 10);
  // Two entries for three presses: the first ended before setData, the second carries 1, and the
  // tap on the invisible tab calls nothing.
  EXPECT_EQ(got, (std::vector<int>{-1, 1}));
  EXPECT_FLOAT_EQ(helper.globalMouse().x, 10);
}

TEST_F(ListScrollTest, GlideTimerRunsOnceOnStage) {
  // Virtual time is switched on before the list is built and off after it is disposed, so the list
  // lives entirely on the controlled clock.
  platform::Clock::useVirtualTime(true);
  auto list = makeList(5);
  list->setContentPositionY(50);
  platform::Clock::advance(16);
  platform::TimerScheduler::instance().poll();
  // 30 is exactly one pull-back step from 50; a second step in the same poll would have given 18.
  EXPECT_NEAR(contentY(*list), 30, 1e-4);
  list->dispose();
  platform::Clock::useVirtualTime(false);
}
