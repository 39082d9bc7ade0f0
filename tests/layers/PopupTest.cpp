/*
 * Drives a popup through its size defaults, the layout of its bottom buttons, the opening tween
 * and two ways of closing. Layout tests use a bare TestKPopup; the others hand a shared one to the
 * layer context, which places it and takes it down again. The tween moves only inside advance(),
 * so what is read straight after showPopup is the tween's start state.
 */
#include "support/LayersFixture.h"
#include "ui/popup/KPopup.h"

using layerstest::LayersTest;

namespace {
class TestKPopup : public KPopup {
 public:
  using KPopup::addButton;
  using KPopup::addCustomButton;
  using KPopup::getButtonHeight;
  using KPopup::initFullscreenClose;
  using KPopup::KPopup;
  void onTweenFinished() override { ++tweenDone; }
  int tweenDone = 0;
};
}  // namespace

// Width and height fall back separately: -5 gives the default width while the given height of 200
// stays. On the 960 x 540 window the defaults are 0.76 * 960 = 729.6 and 0.66 * 540 = 356.4.
TEST_F(LayersTest, PopupTakesTheDefaultSizeForZeroOrLess) {
  TestKPopup a("t");
  EXPECT_FLOAT_EQ(a.popupWidth(), 729.6f);
  EXPECT_FLOAT_EQ(a.popupHeight(), 356.4f);
  TestKPopup b("t", -5, 200);
  EXPECT_FLOAT_EQ(b.popupWidth(), 729.6f);
  EXPECT_FLOAT_EQ(b.popupHeight(), 200);
  EXPECT_EQ(b.title()->text(), "t");
  ASSERT_NE(b.closeButton(), nullptr);
  EXPECT_FLOAT_EQ(b.closeButton()->x() + b.closeButton()->width(), 729.6f);
  EXPECT_FLOAT_EQ(b.backdrop()->width(), 960);
  EXPECT_TRUE(b.backdrop()->touchable());
}

TEST_F(LayersTest, PopupBottomButtonsFollowThePlacementTable) {
  TestKPopup p("t", 700, 300, false);
  EXPECT_EQ(p.closeButton(), nullptr);
  EXPECT_EQ(p.getButtonHeight(), 0);
  auto one = p.addButton("a", nullptr);
  const float bw = one->width(), bh = one->height();
  EXPECT_FLOAT_EQ(one->x(), (700 - bw) / 2);
  EXPECT_NEAR(one->y() + bh, 300 + 0.4 * bh, 1e-3) << "its lower 40 % hangs below the bottom edge";
  auto two = p.addButton("b", nullptr);
  // Each added button moves the earlier ones, so x is read anew. With a 200 wide button, one
  // stands at 250, two at 150 and 350, and of three the first goes to 500 and the last to 0.
  EXPECT_FLOAT_EQ(one->x(), (700 - bw) / 2 - bw / 2);
  EXPECT_FLOAT_EQ(two->x(), (700 - bw) / 2 + bw / 2);
  EXPECT_FLOAT_EQ(one->x() + bw, two->x()) << "they meet at the centre line";
  auto three = p.addButton("c", nullptr);
  EXPECT_FLOAT_EQ(one->x(), 700 - bw) << "the first added stands at the right";
  EXPECT_FLOAT_EQ(three->x(), 0);
  EXPECT_EQ(p.addButton("d", nullptr), nullptr);
  EXPECT_EQ(p.buttons().size(), 3u);
  EXPECT_FLOAT_EQ(p.getButtonHeight(), bh);
}

TEST_F(LayersTest, PopupPopsInOnceAndClosesThroughTheQueue) {
  auto p = std::make_shared<TestKPopup>("t", 400, 200);
  std::vector<std::string> heard;
  GlobalEventDispatcher::Instance().addEventListener(KPopup::TUTORIAL_POPUP_CLOSE, this,
                                                     [&](platform::Event&) { heard.push_back("tutorial"); });
  p->addEventListener(IPopup::POPUP_CLOSE, [&](platform::Event&) { heard.push_back("close"); });
  layers->showPopup(p);
  // Centred in the window: (960 - 400) / 2 = 280 and (540 - 200) / 2 = 170.
  EXPECT_FLOAT_EQ(p->x(), 280);
  EXPECT_FLOAT_EQ(p->y(), 170);
  EXPECT_FLOAT_EQ(p->contentContainer()->alpha(), 0);
  EXPECT_FLOAT_EQ(p->contentContainer()->scaleX(), 0.5f);
  advance(0.41);
  EXPECT_FLOAT_EQ(p->contentContainer()->alpha(), 1);
  EXPECT_FLOAT_EQ(p->contentContainer()->scaleX(), 1);
  EXPECT_EQ(p->tweenDone, 1);
  // A backdrop over the whole window takes the touches.
  EXPECT_NE(stage->hitTest({5, 5}), nullptr);

  // Calls the button's callback directly, without a touch. The global tutorial event has to arrive
  // before the popup's own close event, and the local shared pointer keeps the disposed popup
  // readable.
  p->closeButton()->cb()(*p->closeButton());
  EXPECT_EQ(heard, (std::vector<std::string>{"tutorial", "close"}));
  EXPECT_TRUE(p->isDisposed());
  EXPECT_FALSE(layers->isShowingPopup());
}

TEST_F(LayersTest, FullscreenCloseEndsThePopupOnAnyTouch) {
  auto p = std::make_shared<TestKPopup>("t", 400, 200, false);
  p->initFullscreenClose();
  layers->showPopup(p);
  stage->injectTouch(1, platform::TouchPhase::Began, 10, 10);
  stage->injectTouch(1, platform::TouchPhase::Ended, 10, 10);
  EXPECT_FALSE(layers->isShowingPopup());
}
