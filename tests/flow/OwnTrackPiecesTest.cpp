// The own track's screens and machine without a server: the part list's
// tiers and filter, the per-hour value without a bank filling time, the
// editor's arrows and the view-edit cycle of the machine.
#include <gtest/gtest.h>

#include "context/GameContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "helper/PurchaseHelper.h"
#include "model/BuildableTrackPart.h"
#include "model/GameRules.h"
#include "model/TrackModel.h"
#include "statemachines/edittrack/EditTrackStateMachine.h"
#include "support/ScreenPiecesFixture.h"
#include "ui/stateui/EditTrackUI.h"
#include "ui/stateui/SwitchingTrackpartPanel.h"
#include "ui/stateui/TrackPartList.h"
#include "ui/stateui/UpgradeTrackButton.h"
#include "ui/stateui/ViewMyTrackUI.h"
#include "view/edittrack/IEditTrackCinema.h"

using flowtest::ScreenPieces;

namespace {
// Fills only what the tier tabs and the sorting read. Visibility and client version keep their
// defaults, so a test that needs a hidden or newer part sets those itself.
std::shared_ptr<BuildableTrackPart> part(const std::string& id, int tier, int group, int priority) {
  auto p = std::make_shared<BuildableTrackPart>();
  p->setId(id);
  p->setTier(tier);
  p->setGroup(group);
  p->setGrouppriority(priority);
  return p;
}
}  // namespace

TEST_F(ScreenPieces, PartListTiersAreSortedAndTheFilterLeavesOutHiddenNewerAndExcludedParts) {
  auto catalogue = std::make_shared<BuildableTrackPart::Catalogue>();
  (*catalogue)["a"] = part("a", 3, 1, 0);
  (*catalogue)["b"] = part("b", 1, 2, 0);
  (*catalogue)["c"] = part("c", 1, 1, 5);
  (*catalogue)["d"] = part("d", 1, 1, 1);
  (*catalogue)["hidden"] = part("hidden", 2, 1, 0);
  (*catalogue)["hidden"]->setInvisible(true);
  (*catalogue)["newer"] = part("newer", 1, 0, 0);
  (*catalogue)["newer"]->setClientversion(4);
  // The static calls below take no catalogue argument and read this one from the context, so it
  // has to be set first.
  GameContext::Instance()->setBuildableTrackParts(catalogue);

  EXPECT_EQ(TrackPartList::tiers(), (std::vector<int>{1, 2, 3})) << "the hidden part's tier keeps its tab";
  // Sorted by group, then by priority within the group: d (1, 1), c (1, 5), b (2, 0). The part
  // "newer" has group 0 and would lead the list if its client version did not keep it out.
  EXPECT_EQ(TrackPartList::partsOfTier(1, ""), (std::vector<std::string>{"d", "c", "b"}));
  // The second argument is the id to leave out; an empty one excludes nothing.
  EXPECT_EQ(TrackPartList::partsOfTier(1, "c"), (std::vector<std::string>{"d", "b"}));
  // Tier 2 holds only the hidden part, so its tab exists but its list is empty.
  EXPECT_TRUE(TrackPartList::partsOfTier(2, "").empty());
}

TEST_F(ScreenPieces, ValuePerHourIsZeroWithoutABankFillingTime) {
  // Has to run before the first setGameRules, as it covers a context that holds no rules yet.
  EXPECT_EQ(SwitchingTrackpartPanel::valuePerHour(100), 0) << "no rules";
  GameContext::Instance()->setGameRules(std::make_shared<GameRules>(nlohmann::json::object()));
  EXPECT_EQ(SwitchingTrackpartPanel::valuePerHour(100), 0) << "rules without the time";
  GameContext::Instance()->setGameRules(std::make_shared<GameRules>(nlohmann::json{{"trackbankfullinhours", 0}}));
  EXPECT_EQ(SwitchingTrackpartPanel::valuePerHour(100), 0) << "a time of zero";
  GameContext::Instance()->setGameRules(std::make_shared<GameRules>(nlohmann::json{{"trackbankfullinhours", 8}}));
  // 100 / 8 is 12.5, and the half is not rounded up.
  EXPECT_EQ(SwitchingTrackpartPanel::valuePerHour(100), 12);
}

TEST_F(ScreenPieces, CollectShowsWhatTheServerPaid) {
  // The gain (17.5 - 10 = 7.5) and the bank (9) differ on purpose, so the result shows which of
  // the two was used.
  const Resources before{100, 10, 0}, after{100, 17.5, 0}, bank{0, 9, 0};
  const Resources paid = ViewMyTrackUI::collectedAmount(before, after, bank);
  EXPECT_DOUBLE_EQ(paid.currencyB, 7.5);
  EXPECT_DOUBLE_EQ(paid.currencyA, 0);
  // A reply without a visible gain falls back to the bank the client saw.
  EXPECT_DOUBLE_EQ(ViewMyTrackUI::collectedAmount(before, before, bank).currencyB, 9);
}

TEST_F(ScreenPieces, EditorArrowsStopAtBothEndsOfTheTrack) {
  ownPlayer({}, "", 5);
  // Three part ids give the indices 0 to 2; the editor opens at 0, where only the right arrow has
  // somewhere to go.
  auto track =
      std::make_shared<TrackModel>(nlohmann::json{{"_id", "t1"}, {"level", 2}, {"trackpartids", {"p1", "p2", "p3"}}});
  std::vector<int> centred;
  // The callback holds a reference to centred, so the editor must be closed before that vector
  // goes out of scope.
  EditTrackUI::create(
      track, [&](int i) { centred.push_back(i); }, 0);
  EditTrackUI* ui = EditTrackUI::instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->leftArrow()->isEnabled());
  EXPECT_TRUE(ui->rightArrow()->isEnabled());
  ui->stepRight();
  ui->stepRight();
  EXPECT_EQ(ui->index(), 2);
  EXPECT_TRUE(ui->leftArrow()->isEnabled());
  EXPECT_FALSE(ui->rightArrow()->isEnabled());
  // A step past the end leaves the index at 2 but still reports it, hence the second 2 in the list
  // below.
  ui->stepRight();
  EXPECT_EQ(ui->index(), 2);
  EXPECT_EQ(centred, (std::vector<int>{1, 2, 2}));
  EXPECT_TRUE(ui->extendButton()->isEnabled()) << "track level 2 below the player's 5";
  // After this call ui must not be used any more; the check asks instance() again instead.
  EditTrackUI::close();
  EXPECT_EQ(EditTrackUI::instance(), nullptr);
}

TEST_F(ScreenPieces, EditTrackMachineOpensTheEditorAtTheAskedSegmentAndGoesBackToTheView) {
  // Making the machine already enters its first state and turns on touches for the game layer;
  // shutDown turns them off again.
  auto machine = StateMachine::make<EditTrackStateMachine>();
  EXPECT_STREQ(machine->currentName(), "ViewMyTrackState");
  EXPECT_TRUE(LayerContext::Instance()->layerGame()->touchable());
  auto& requests = StateMachineDispatcher::Instance();
  requests.sendSwitchStateRequest(EditTrackStateMachine::ON_INIT_EDIT_V2);
  // A player without a track has nothing to build: the editor opens at once.
  EXPECT_STREQ(machine->currentName(), "EditTrackPartsState");
  ASSERT_TRUE(machine->edit().cinema());
  EXPECT_EQ(machine->edit().cinema()->currentIndex(), 0);
  // The event carries the segment index, 5. The state's name is the same before and after, so only
  // the cinema's index shows the rebuild. No frame runs in between: the machine reacts within the
  // dispatch.
  GlobalEventDispatcher::Instance().dispatchEventWith(PurchaseHelper::TRACKPART_BOUGHT, false, 5);
  EXPECT_STREQ(machine->currentName(), "EditTrackPartsState");
  EXPECT_EQ(machine->edit().cinema()->currentIndex(), 5) << "rebuilt at the bought segment";
  requests.sendSwitchStateRequest(EditTrackStateMachine::ON_VIEW_MY_TRACK);
  EXPECT_STREQ(machine->currentName(), "ViewMyTrackState");
  // Requests go through one shared dispatcher, so a machine also meets ids that it has no
  // transition for and must stay in its state.
  requests.sendSwitchStateRequest("gsm_main");
  EXPECT_STREQ(machine->currentName(), "ViewMyTrackState") << "the game machine's events are not this machine's";
  machine->shutDown();
  EXPECT_FALSE(LayerContext::Instance()->layerGame()->touchable());
}
