// A fast double tap on a button that opens a screen with its own button at
// the same place: the second tap must not act on the new screen. The main
// menu's race button, the preview's select car and the garage's start all
// stand at the bottom right.
#include <cmath>

#include "support/FlowFixture.h"
#include "ui/stateui/GarageUI.h"
#include "ui/stateui/RacePreviewUI.h"

using flowtest::FlowTest;

TEST_F(FlowTest, TheSecondTapOfADoubleTapDoesNotActOnTheNextScreen) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  // Once there and back: the ticket is at hand, so the preview opens at the
  // first tap's end, under the finger.
  ASSERT_TRUE(tapWhenThere("startrace"));
  ASSERT_TRUE(waitState("RacePreviewState")) << gameState();
  ASSERT_TRUE(tapWhenThere("backbutton"));
  ASSERT_TRUE(waitState("MainState")) << gameState();
  runFor(1.0);

  struct Step {
    const char* first;   // the button tapped first
    const char* opened;  // the state it opens
    const char* second;  // the new screen's button at the same place
  };
  // The second step's first tap, a moment after the preview opened, acts.
  for (const Step& s :
       {Step{"startrace", "RacePreviewState", "selectcar"}, Step{"selectcar", "GarageState", "finalystartrace"}}) {
    ASSERT_TRUE(runUntil([&] { return testsupport::buttonReady(s.first); }, 15)) << s.first;
    KButton* first = KButton::getButtonById(s.first);
    const platform::Point where = first->localToGlobal({first->width() / 2, first->height() / 2});
    ASSERT_TRUE(tap(s.first));
    ASSERT_TRUE(waitState(s.opened, 5)) << s.first << ": " << gameState();
    runFor(0.15);  // a quick finger
    KButton* second = KButton::getButtonById(s.second);
    ASSERT_NE(second, nullptr) << s.second;
    const platform::Point at = second->localToGlobal({second->width() / 2, second->height() / 2});
    EXPECT_LT(std::abs(at.x - where.x) + std::abs(at.y - where.y), 60)
        << s.second << " is not where " << s.first << " was: no double tap reaches it";
    ASSERT_TRUE(tap(s.second));
    runFor(1.0);
    EXPECT_EQ(gameState(), s.opened) << "the second tap on " << s.second << " acted on the new screen";
  }
  ASSERT_NE(GarageUI::instance(), nullptr);
  EXPECT_FALSE(GarageUI::instance()->holdingTaps());
  ASSERT_TRUE(tap("finalystartrace"));
  EXPECT_TRUE(waitState("RaceState", 30)) << "a tap after the moment starts the race: " << gameState();
}
