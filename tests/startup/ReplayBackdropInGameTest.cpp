// The tracks behind the screens in the running game: the main menu, the race
// preview, the player page and the own track replay theirs; the editor shows
// the own track through its own cinema and moves between segments; leaving a
// screen leaves no display objects, bodies, update slots or world behind.
#include <cmath>
#include <memory>
#include <string>

#include "InGameFixture.h"
#include "context/ApplicationContext.h"
#include "context/PhysicsContext.h"
#include "controller/RaceTrackReplayController.h"
#include "core/utils/TrackData.h"
#include "ghostcar/GhostCarPlayer.h"
#include "model/AutoFollowModel.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "platform/time/Timer.h"
#include "statemachines/edittrack/EditTrackStateMachine.h"
#include "statemachines/edittrack/OwnTrack.h"
#include "statemachines/game/EditTrackState.h"
#include "statemachines/game/PlayerInfoState.h"
#include "ui/stateui/EditTrackUI.h"
#include "ui/stateui/RacePreviewUI.h"
#include "ui/stateui/ReplayBackdrop.h"
#include "ui/list/VerticalDirectionList.h"
#include "ui/stateui/TrackPartList.h"
#include "ui/stateui/TrackpartPanel.h"
#include "view/edittrack/EditRaceTrackCinema.h"
#include "view/racetrack/BasicRaceTrackView.h"
#include "view/racetrack/RaceTrackCinema.h"
#include "view/racetrack/ShopRaceTrackView.h"

namespace {
bool running(const ReplayBackdrop& b) { return b.replay() && b.replay()->isRunning(); }
}  // namespace

class ScreenReplays : public InGameFixture {
 protected:
  LayerContext& layers() { return *LayerContext::Instance(); }
  int gameChildren() { return layers().layerGame()->numChildren(); }
  int backgroundChildren() { return layers().layerGameBG()->numChildren(); }
  static PhysicsContext& physics() { return *PhysicsContext::Instance(); }
  static bool inCycle(const IUpdateable* u) { return ApplicationContext::Instance()->inUpdateCycle(u); }
  static double W() { return LayerContext::WINDOW_WIDTH; }
  static double H() { return LayerContext::WINDOW_HEIGHT; }

  // A replay once built: the warp gone, the track's three layers in the game
  // layer, the sky and the grid behind, bodies in its running world.
  void expectShown(const ReplayBackdrop& b, const char* where) {
    ASSERT_TRUE(runUntil([&] { return running(b); }, 30)) << where;
    ASSERT_TRUE(runUntil([&] { return gameChildren() == 3; }, 5)) << where << ": " << gameChildren();
    EXPECT_EQ(backgroundChildren(), 2) << where;
    EXPECT_TRUE(physics().isRunning()) << where;
    EXPECT_GT(physics().bodyCount(), 0u) << where;
  }
  // Nothing of a screen's replay is left the moment the screen is left (the
  // next screen's replay starts on the following frame).
  void expectTakenDown(const IUpdateable* replay, const char* where) {
    EXPECT_EQ(gameChildren(), 0) << where;
    EXPECT_EQ(backgroundChildren(), 0) << where;
    EXPECT_FALSE(physics().isRunning()) << where;
    EXPECT_EQ(physics().bodyCount(), 0u) << where;
    EXPECT_FALSE(inCycle(replay)) << where << ": the replay left the update cycle";
    EXPECT_FALSE(inCycle(&physics())) << where << ": the world left the update cycle";
  }
};

TEST_F(ScreenReplays, MenuPreviewAndPlayerPageReplayTheirTracksAndLeaveNothingBehind) {
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  MainState& main = game()->main();
  expectShown(main.replay(), "main menu");
  const auto player = ApplicationContext::Instance()->playerModel();
  ASSERT_TRUE(player && player->id() && player->trackId());
  EXPECT_EQ(main.replay().track()->uid(), *player->trackId()) << "the own track";
  auto* cinema = dynamic_cast<RaceTrackCinema*>(main.replay().replay()->cinema());
  ASSERT_NE(cinema, nullptr);
  EXPECT_DOUBLE_EQ(cinema->globalCamTarget().x, 0.5 * W());
  // A new player's track has no recorded run: the camera keeps the glide
  // along it at the screen's anchor.
  if (const AutoFollowModel* glide = main.replay().replay()->autoFollow()) {
    runUntil([] { return false; }, 0.5);
    const StagePoint at = cinema->trackView()->getForegroundLocalToGlobal(StagePoint{glide->x(), glide->y()});
    EXPECT_NEAR(at.x, 0.5 * W(), 0.05 * W());
    EXPECT_NEAR(at.y, 0.65 * H(), 0.05 * H());
  }

  // The menu's reload replaces the own track model while the replay runs:
  // the replay goes on with the one it was built with, and lets it go at the end.
  std::weak_ptr<TrackModel> shown = main.replay().track();
  auto& tracks = GameContext::Instance()->trackModels();
  tracks[*player->trackId()] = std::make_shared<TrackModel>(
      nlohmann::json{{"_id", *player->trackId()}, {"trackpartids", shown.lock()->trackpartids()}},
      GameContext::Instance());
  runUntil([] { return false; }, 0.3);
  ASSERT_FALSE(shown.expired());
  EXPECT_TRUE(main.replay().replay()->isRunning());
  const IUpdateable* shownReplay = main.replay().replay();
  EXPECT_TRUE(inCycle(shownReplay));
  const std::size_t timers = platform::TimerScheduler::instance().activeCount();
  request("gsm_settings");
  ASSERT_TRUE(inState("SettingsState"));
  expectTakenDown(shownReplay, "main menu");
  EXPECT_LE(platform::TimerScheduler::instance().activeCount(), timers) << "no timer of the replay left";
  EXPECT_TRUE(shown.expired()) << "the replaced model went with the replay";

  // The race preview replays the offered track: its owner's recorded run, or
  // (a computer track without one) the camera gliding along it.
  request("gsm_main");
  request("gsm_load_track");
  ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState") && RacePreviewUI::instance(); }))
      << game()->currentName();
  const ReplayBackdrop& preview = RacePreviewUI::instance()->replay();
  expectShown(preview, "race preview");
  RaceTrackReplayController* replay = preview.replay();
  const ICamFollow* followed = replay->autoFollow();
  if (!replay->players().empty()) {
    ASSERT_GE(replay->followedIndex(), 0);
    followed = replay->players()[static_cast<std::size_t>(replay->followedIndex())].get();
  }
  ASSERT_NE(followed, nullptr);
  const double startX = followed->x();
  runUntil([] { return false; }, 0.5);
  EXPECT_GT(followed->x(), startX + 30) << (replay->players().empty() ? "the glide" : "the followed ghost's run");
  request("gsm_main");
  ASSERT_TRUE(inState("MainState"));
  expectTakenDown(replay, "race preview");

  // The own player page: the own track, anchored left of the middle.
  expectShown(main.replay(), "main menu again");
  request("gsm_playerinfo", *player->id());
  ASSERT_TRUE(inState("PlayerInfoState"));
  const ReplayBackdrop& page = game()->playerInfo().replay();
  expectShown(page, "player page");
  auto* pageCinema = dynamic_cast<RaceTrackCinema*>(page.replay()->cinema());
  ASSERT_NE(pageCinema, nullptr);
  EXPECT_DOUBLE_EQ(pageCinema->globalCamTarget().x, 0.5 * W());
  const IUpdateable* pageReplay = page.replay();
  request("gsm_main");
  ASSERT_TRUE(inState("MainState"));
  expectTakenDown(pageReplay, "player page");
}

TEST_F(ScreenReplays, EditorCinemaShowsTheOwnTrackMovesBetweenSegmentsAndPreviewsGoBackToTheirPools) {
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  request("gsm_my_track");
  ASSERT_TRUE(inState("EditTrackState"));
  EditTrackStateMachine* own = game()->editTrack().machine();
  ASSERT_NE(own, nullptr);
  expectShown(own->view().replay(), "own track view");

  request(EditTrackStateMachine::ON_INIT_EDIT_V2);
  ASSERT_TRUE(runUntil([&] { return std::string(own->currentName()) == "EditTrackPartsState"; }, 30));
  std::weak_ptr<IEditTrackCinema> held = own->edit().cinema();
  auto* cinema = dynamic_cast<EditRaceTrackCinema*>(own->edit().cinema().get());
  ASSERT_NE(cinema, nullptr) << "the editor's own cinema in the running game";
  ASSERT_TRUE(cinema->built());
  BasicRaceTrackView& view = *cinema->trackView();
  EXPECT_NEAR(view.camScale(), EditRaceTrackCinema::CAM_SCALE, 1e-6);
  const auto track = cinema->trackModel();
  ASSERT_TRUE(track && track->trackData());
  // The own track, though the server's reply to the main menu's request may
  // have put a new model of it in place meanwhile.
  EXPECT_EQ(track->uid(), ownTrackModel()->uid());
  ASSERT_GE(track->trackpartids().size(), 2u);
  EXPECT_FALSE(cinema->segments().empty());
  EXPECT_GT(view.occludedCenter()->numChildren(), 0);
  // The track's layers in the game layer, in order, the warp gone once faded.
  ASSERT_TRUE(runUntil([&] { return gameChildren() == 3; }, 5)) << gameChildren();
  EXPECT_EQ(layers().layerGame()->getChildAt(0).get(), view.backgroundNoOcc().get());
  EXPECT_EQ(layers().layerGame()->getChildAt(1).get(), view.occludedCenter().get());
  EXPECT_EQ(layers().layerGame()->getChildAt(2).get(), view.foregroundNoOcc().get());
  EXPECT_EQ(backgroundChildren(), 0) << "no sky in the editor";

  const double s = view.camScale();
  auto targetFor = [&](int slot) {
    return 0.5 * W() - track->trackData()->getCenterVertForSegmentIndex(slot)->x * 30 * s;
  };
  // At rest on a segment: its middle at the screen's middle, the track's
  // height there at half the window height.
  auto expectCentredOn = [&](int slot) {
    ASSERT_TRUE(runUntil([&] { return !cinema->softScrolling(); }, 5)) << slot;
    EXPECT_EQ(cinema->currentIndex(), slot);
    EXPECT_NEAR(view.camX(), targetFor(slot), 1e-3) << slot;
    const double centreX = 0.5 * W() / s - view.camX() / s;
    EXPECT_NEAR(view.camY() + track->getAverageYPositionForXPosition(centreX, 30) * s, 0.5 * H(), 15) << slot;
  };
  expectCentredOn(0);

  ASSERT_TRUE(tapButton(EditTrackUI::RIGHT_ID));
  EXPECT_EQ(EditTrackUI::instance()->index(), 1);
  EXPECT_EQ(cinema->currentIndex(), 1);
  EXPECT_NEAR(cinema->targetX(), targetFor(1), 1e-3);
  EXPECT_LT(targetFor(1), targetFor(0)) << "the track moves left to bring the next part in";
  expectCentredOn(1);
  ASSERT_TRUE(tapButton(EditTrackUI::LEFT_ID));
  EXPECT_EQ(cinema->currentIndex(), 0);
  // A quarter of the way per frame while it scrolls.
  const double before = std::abs(cinema->targetX() - view.camX());
  if (cinema->softScrolling() && before > 40) {
    frame();
    EXPECT_NEAR(std::abs(cinema->targetX() - view.camX()), 0.75 * before, 1e-3);
  }
  expectCentredOn(0);

  // The part list: each preview in its own show-room track view, its pooled
  // meshes back in their pools once the list closes.
  const int freeBefore = TrackPartList::freePooledMeshes();
  ASSERT_TRUE(tapButton("buynewtrackpart"));
  auto* editor = EditTrackUI::instance();
  ASSERT_TRUE(editor && editor->partList());
  std::shared_ptr<TrackPartList> list = editor->partList();
  ASSERT_FALSE(list->panels().empty());
  ASSERT_TRUE(runUntil(
      [&] {
        for (const auto& p : list->panels())
          if (!p->previewShown()) return false;
        return true;
      },
      10));
  for (const auto& p : list->panels()) {
    ASSERT_NE(std::dynamic_pointer_cast<ShopRaceTrackView>(p->preview()), nullptr) << p->partId();
    EXPECT_GT(p->preview()->occludedCenter()->numChildren(), 0) << p->partId();
    EXPECT_NE(p->preview()->backgroundNoOcc()->parent(), nullptr) << p->partId();
  }
  EXPECT_LT(TrackPartList::freePooledMeshes(), freeBefore) << "the previews borrow meshes";
  {
    // The list opens on whole cards: a card that shows in the row's window
    // shows in full, none cut at its edge.
    ASSERT_GE(list->panels().size(), 3u) << "the case under test: more cards than the window holds";
    const auto& row = *list->partRow();
    const platform::Point a = row.localToGlobal({0, 0}), b = row.localToGlobal({row.width(), row.height()});
    const platform::Rectangle window{a.x, a.y, b.x - a.x, b.y - a.y};
    int shown = 0;
    for (const auto& p : list->panels()) {
      const platform::Rectangle box = p->getBounds(nullptr);
      if (box.intersection(window).width <= 0.5f) continue;
      ++shown;
      EXPECT_GE(box.left(), window.left() - 0.5f) << p->partId() << " cut at the left edge";
      EXPECT_LE(box.right(), window.right() + 0.5f) << p->partId() << " cut at the right edge";
    }
    EXPECT_EQ(shown, TrackPartList::PARTS_IN_VIEW);
  }
  tapAt(0.5f * static_cast<float>(W()), 0.2f * static_cast<float>(H()));  // outside the list
  ASSERT_TRUE(runUntil([&] { return list->disposed(); }, 3));
  list.reset();
  EXPECT_EQ(TrackPartList::freePooledMeshes(), freeBefore);

  // Back to the view, then to the menu: the editor's cinema goes whole.
  const int editFree = TrackPartList::freePooledMeshes();
  request(EditTrackStateMachine::ON_VIEW_MY_TRACK);
  ASSERT_STREQ(own->currentName(), "ViewMyTrackState");
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(gameChildren(), 0);
  EXPECT_GT(TrackPartList::freePooledMeshes(), editFree) << "the editor's meshes went back";
  expectShown(own->view().replay(), "own track view again");
  const IUpdateable* viewReplay = own->view().replay().replay();
  request("gsm_main");
  ASSERT_TRUE(inState("MainState"));
  expectTakenDown(viewReplay, "own track");
}

// A track that cannot be built behind a screen: a log line, the warp fades
// away instead of running on, and dropping the replay leaves nothing.
TEST_F(ScreenReplays, ATrackThatCannotBeBuiltLeavesTheGameLayerEmpty) {
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  request("gsm_settings");
  ASSERT_TRUE(inState("SettingsState"));
  ASSERT_FALSE(physics().isRunning());
  auto broken = std::make_shared<TrackModel>(nlohmann::json{{"_id", "broken"}, {"trackpartids", {"nosuchpart"}}},
                                             GameContext::Instance());
  ReplayBackdrop backdrop;
  backdrop.start(broken, 0.5 * W(), 0.65 * H(), 0.4);
  ASSERT_TRUE(runUntil([&] { return !backdrop.pending(); }, 5));
  ASSERT_NE(backdrop.replay(), nullptr);
  // A replay builds without the race's warp: nothing stands in the game
  // layer while it tries, nor after it has given up.
  EXPECT_EQ(gameChildren(), 0) << "a warp while it tries";
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(gameChildren(), 0);
  EXPECT_FALSE(backdrop.replay()->isRunning());
  backdrop.clear();
  EXPECT_EQ(gameChildren(), 0);
  EXPECT_EQ(backgroundChildren(), 0);
  EXPECT_FALSE(physics().isRunning());
}
