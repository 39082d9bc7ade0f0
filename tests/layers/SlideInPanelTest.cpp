/*
 * Exercises a drawer that hangs off the left edge and slides out when its button is tapped. The
 * fixture builds it on the UI layer without calling init, because one test needs the state before
 * that; the others call init first and then toggle. Slides run on tweens, so each toggle is
 * followed by advance() to reach the middle or the end of the movement.
 */
#include "model/PlayerModel.h"
#include "support/LayersFixture.h"
#include "tutorial/TutorialContext.h"
#include "ui/SlideInPanel.h"

using layerstest::LayersTest;

namespace {
// Smallest concrete drawer: 500 x 300 of plain content, with counters in the two hooks so that a
// test can tell how often the base class called them.
class QuestDrawer : public SlideInPanel {
 public:
  QuestDrawer() : SlideInPanel("show_quest") {}
  void init() override {
    initContent(500, 300);
    _content->addChild(std::make_shared<platform::Quad>(500, 300, 0x303030));
  }
  int iconCalls = 0, markerCalls = 0;

 protected:
  platform::DisplayObjectPtr getShowButtonIcon() override {
    ++iconCalls;
    return TextureProvider::Instance()->getImage("gui", "quest");
  }
  void updateButton() override { ++markerCalls; }
};

class SlideInPanelTest : public LayersTest {
 protected:
  // The base SetUp must come first, since it creates the layers the drawer is added to.
  void SetUp() override {
    LayersTest::SetUp();
    TutorialContext::init();
    drawer = SlideInPanel::make<QuestDrawer>();
    layers->layerUI()->addChild(drawer);
    drawer->setOpenedCB([this](SlideInPanel&) { ++opened; });
  }
  // The drawer goes before the base TearDown destroys the layer context it hangs in.
  void TearDown() override {
    drawer->removeFromParent();
    drawer->dispose();
    TutorialContext::destroyForTests();
    LayersTest::TearDown();
  }
  void touchAt(float x, float y) {
    stage->injectTouch(1, platform::TouchPhase::Began, x, y);
    stage->injectTouch(1, platform::TouchPhase::Ended, x, y);
  }
  std::shared_ptr<QuestDrawer> drawer;
  int opened = 0;
};
}  // namespace

TEST_F(SlideInPanelTest, TheDrawersOwnButtonFromTheStart) {
  EXPECT_EQ(drawer->iconCalls, 1);
  EXPECT_EQ(drawer->markerCalls, 1);
  EXPECT_EQ(KButton::getButtonById("show_quest"), drawer->showButton().get());
  // Before init there is no content, so the button alone gives the width.
  EXPECT_FLOAT_EQ(drawer->width(), drawer->showButton()->width());
}

TEST_F(SlideInPanelTest, ATapBeforeInitIsIgnored) {
  drawer->showButton()->cb()(*drawer->showButton());
  EXPECT_FALSE(drawer->isOpen());
  EXPECT_EQ(opened, 0);
}

TEST_F(SlideInPanelTest, SlidesOutAndBackFromWhereItStands) {
  drawer->init();
  EXPECT_FLOAT_EQ(drawer->x(), 0);
  // The content sits at -500 inside the drawer. At drawer x 0 it is off the screen; at 500 it
  // covers 0 to 500.
  EXPECT_FLOAT_EQ(drawer->content()->x() + 500, 0) << "content right edge at the button's left edge";
  drawer->toggleView();
  EXPECT_TRUE(drawer->content()->visible());
  advance(0.31);
  EXPECT_FLOAT_EQ(drawer->x(), 500);
  drawer->toggleView();
  advance(0.1);
  const float midway = drawer->x();
  EXPECT_LT(midway, 500);
  drawer->toggleView();  // reopen during the closing slide
  advance(0.05);
  EXPECT_GT(drawer->x(), midway) << "the new slide starts from where the drawer is";
  drawer->toggleView();
  advance(0.1);
  EXPECT_TRUE(drawer->content()->visible()) << "hidden only when the closing slide ends";
  advance(0.25);
  EXPECT_FLOAT_EQ(drawer->x(), 0);
  EXPECT_FALSE(drawer->content()->visible());
  // Four toggles were made above, and the reopening during a running slide counts like the rest.
  EXPECT_EQ(opened, 4) << "called on every toggle, before the slide";
}

TEST_F(SlideInPanelTest, OutsideTouchClosesOnlyOnceQuestsAreDone) {
  drawer->init();
  drawer->setY(200);
  drawer->toggleView();
  advance(0.31);
  touchAt(900, 500);
  EXPECT_TRUE(drawer->isOpen()) << "before the quests sequence only the button closes it";
  // Closes by toggling, so the second half starts again from a closed drawer.
  drawer->toggleView();
  advance(0.31);

  nlohmann::json j = {{"_id", "p1"}, {"finishedtutorialids", {"quests"}}};
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(j));
  drawer->toggleView();
  advance(0.31);
  // The open drawer is at x 500 and y 200, so this is stage point (250, 250), 50 below the
  // content's top.
  touchAt(drawer->x() - 250, 250);  // inside the content
  EXPECT_TRUE(drawer->isOpen());
  touchAt(900, 500);
  EXPECT_FALSE(drawer->isOpen());
}
