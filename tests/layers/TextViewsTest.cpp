#include "support/LayersFixture.h"
#include "ui/ActionTextfield.h"
#include "ui/InfoTextView.h"

using layerstest::LayersTest;
using layerstest::TestPopup;

TEST_F(LayersTest, ActionMessagesComeNewestFirstAndAnnounceTheirEnd) {
  int finished = 0;
  GlobalEventDispatcher::Instance().addEventListener(ActionTextfield::MESSAGE_FINISHED, this,
                                                     [&](platform::Event&) { ++finished; });
  auto popup = std::make_shared<TestPopup>("p");
  layers->showPopup(popup);
  layers->showActionMessage(std::make_shared<ActionTextFieldMessage>("one"));
  layers->showActionMessage(std::make_shared<ActionTextFieldMessage>("two"));
  layers->showActionMessage(std::make_shared<ActionTextFieldMessage>("three"));
  auto& view = layers->actionTextView();
  // The newest text view stands on top of the texts, but under the shown
  // popup: a race's texts never cover a popup's title or buttons.
  EXPECT_EQ(layers->popupLayer()->getChildAt(-1), popup) << "the popup above the texts";
  EXPECT_EQ(layers->popupLayer()->getChildAt(-2), view) << "the newest text view right under the popup";
  EXPECT_EQ(view->currentMessage()->message(), "one");
  EXPECT_TRUE(view->visible());
  EXPECT_FLOAT_EQ(view->scaleX(), 0);
  advance(0.5);
  EXPECT_FLOAT_EQ(view->scaleX(), 1);
  advance(2.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(view->currentMessage()->message(), "three");
  advance(2.5);
  EXPECT_EQ(view->currentMessage()->message(), "two");
  layers->cancelActionMessage();
  EXPECT_EQ(view->currentMessage(), nullptr);
  advance(2.5);
  EXPECT_EQ(finished, 3) << "a cancelled message still ends its animation";
  EXPECT_FALSE(view->visible());
}

TEST_F(LayersTest, InfoLinesStackUpwardsAgeAndAreReusedById) {
  InfoTextView& view = *layers->infoTextView();
  const int first = layers->showInfoMessage("flip", 0xFFFFFF);
  for (int i = 0; i < 20; ++i) view.age();  // 1 s
  const int second = layers->showInfoMessage("airtime", 0x00FF00);
  EXPECT_NE(first, second);
  ASSERT_EQ(view.activeLines().size(), 2u);
  auto newest = view.activeLines()[0];
  auto older = view.activeLines()[1];
  EXPECT_EQ(newest->tf()->text(), "airtime");
  EXPECT_FLOAT_EQ(newest->y(), -54);
  EXPECT_FLOAT_EQ(older->y(), -54 - newest->height());
  EXPECT_FLOAT_EQ(older->alpha(), 1) << "full opacity for the first 1.5 s";

  for (int i = 0; i < 10; ++i) view.age();  // first 1.0 s left, second 2.0 s
  EXPECT_EQ(layers->showInfoMessage("double flip", 0xFFFFFF, first), first);
  EXPECT_EQ(view.activeLines().size(), 2u);
  EXPECT_EQ(view.activeLines()[0]->tf()->text(), "double flip") << "refreshed: now the longest-lived";

  for (int i = 0; i < 40; ++i) view.age();  // 2 s more: "airtime" has run out
  ASSERT_EQ(view.activeLines().size(), 1u);
  EXPECT_FLOAT_EQ(view.activeLines()[0]->y(), -54) << "the remaining line moves down to the first place";
  EXPECT_NEAR(view.activeLines()[0]->alpha(), 0.5, 0.06);
  for (int i = 0; i < 10; ++i) view.age();
  EXPECT_TRUE(view.activeLines().empty());
  EXPECT_EQ(layers->showInfoMessage("again", 0xFFFFFF, first), first) << "an expired id makes a new line";
}

// However many texts a race reports at once, the stack stays in the middle
// of the screen: a fourth line ends the oldest, and the top line ends below
// the race clock and the top bar (0.15 of the window's height from the top).
TEST_F(LayersTest, InfoLinesNeverStackUpToTheTopOfTheScreen) {
  InfoTextView& view = *layers->infoTextView();
  const char* texts[] = {"Head start!", "Back Flip!", "Front Flip!", "Airtime", "Back Flip! again"};
  for (const char* t : texts) {
    layers->showInfoMessage(t, 0xFFFFFF);
    view.age();
  }
  ASSERT_EQ(view.activeLines().size(), InfoTextView::MAX_LINES);
  EXPECT_EQ(view.activeLines().back()->tf()->text(), "Front Flip!") << "the two oldest ended";
  float top = 1e9f;
  for (const auto& l : view.activeLines()) {
    EXPECT_NE(l->parent(), nullptr);
    top = std::min(top, l->getBounds(nullptr).top());
  }
  EXPECT_GE(top, 0.15f * LayerContext::WINDOW_HEIGHT - 0.5f);
  EXPECT_EQ(view.numChildren(), static_cast<int>(InfoTextView::MAX_LINES)) << "ended lines leave the view";
  layers->clearInfoMessages();
  EXPECT_TRUE(view.activeLines().empty());
  EXPECT_EQ(view.numChildren(), 0);
}
