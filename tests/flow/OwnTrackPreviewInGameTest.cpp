// The own track's trial in the running game: the view's test button reads
// "Test Track" and leads to the preview of the own track, whose headline
// names the owner (the player) and offers no skip.
#include "core/statemachine/StateMachineDispatcher.h"
#include "support/FlowFixture.h"
#include "ui/stateui/FullScreenUI.h"
#include "ui/stateui/RacePreviewUI.h"
#include "ui/stateui/TrackPreviewHeadline.h"

using flowtest::FlowTest;
using flowtest::lit;

TEST_F(FlowTest, TestTrackOpensTheOwnTracksPreviewHeadedWithTheOwnersName) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  ASSERT_TRUE(runUntil([] { return FullScreenUI::instance() == nullptr; }, 30));
  // What the main menu's own-track button asks for (shown from level 3).
  StateMachineDispatcher::Instance().sendSwitchStateRequest(GameStateMachine::ON_MYTRAACK);
  ASSERT_TRUE(waitState("EditTrackState")) << gameState();
  ASSERT_TRUE(runUntil([] { return KButton::getButtonById("testtrack") != nullptr; }, 10));
  EXPECT_EQ(KButton::getButtonById("testtrack")->text(), "Test Track");
  ASSERT_TRUE(tapWhenThere("testtrack"));
  ASSERT_TRUE(waitState("RacePreviewState")) << gameState();
  runFor(1.0);
  RacePreviewUI* preview = RacePreviewUI::instance();
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->headline(), nullptr);
  EXPECT_EQ(preview->headline()->text()->text(), player()->playername().value_or("?"));
  EXPECT_EQ(preview->headline()->clipCount(), 0u) << "the own track's headline has no orbs";
  EXPECT_EQ(preview->skipButton(), nullptr);
  ASSERT_NE(preview->selectCarButton(), nullptr);
  if (drawn()) {
    auto s = shot("own-track-preview");
    EXPECT_GT(s.share(0.3, 0.14, 0.7, 0.2, lit), 0.2) << "no headline at the top";
  }
}
