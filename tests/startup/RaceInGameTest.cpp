// A race in the running game: the real input class fed by the window's key
// and touch events, the real track cinema, car view and camera, to the
// finish and back to the main menu.
#include "RaceInGameFixture.h"

TEST_F(RaceInGame, GasHeldByTheArrowKeyOnTheLongestTrackKeepsTheCarInTheWindowAndDrawsOnlyNearIt) {
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  auto track = longestLegalTrack();
  ASSERT_GT(track->trackData()->detailSegmentCount(), 2000);
  auto t = ticket(track);
  ASSERT_NE(t, nullptr);
  enterRace(t);
  ASSERT_NE(CarControlUI::Instance(), nullptr);

  RaceTrackCinema* c = cinema();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->built());
  const int total = c->trackView()->occludedCenter()->numChildren();
  ASSERT_GT(total, 2000);

  HeldKeys held;
  auto keys = arrowKeys(held);
  FrameChecks f;
  auto check = checker(f);
  double startX = 0;
  // A minute and a half of racing over the first part of the track.
  ASSERT_TRUE(runUntil([&] { return f.racingFrames >= 5400; }, 120,
                       [&] {
                         keys();
                         check();
                         if (f.racingFrames == 1) startX = race()->sharedIngameData().carModel->bodyPixelX();
                         if (f.racingFrames > 0) {
                           EXPECT_EQ(CarControlUI::Instance()->isAccelerating(), held.gas);
                           EXPECT_EQ(CarControlUI::Instance()->isBraking(), held.brake);
                         }
                       }));
  EXPECT_GT(race()->sharedIngameData().carModel->bodyPixelX() - startX, 30 * 300.0);  // more than 300 m
  EXPECT_EQ(f.carOutside, 0) << "of " << f.racingFrames << " racing frames";
  EXPECT_EQ(f.shownFarAway, 0);
  EXPECT_GT(f.maxShown, 0);
  EXPECT_LT(f.maxShown, total / 10) << "of " << total;
  keys = driver([&](bool, bool) {});

  // Leaving the race takes its presentation down with it.
  request("gsm_main");
  ASSERT_TRUE(inState("MainState"));
  EXPECT_EQ(CarControlUI::Instance(), nullptr);
  EXPECT_EQ(LayerContext::Instance()->layerGame()->numChildren(), 0);
  EXPECT_EQ(LayerContext::Instance()->layerGameBG()->numChildren(), 0);
  for (int i = 0; i < 10; ++i) frame();
}

// The newcomer's first ticket as the server deals it, with the player's own
// starter car: gas held (the brake only to lean the car in the air) over the
// whole track to the finish line, the camera and occlusion checked in every
// racing frame, then the results and their continue button to the main menu.
TEST_F(RaceInGame, GasHeldByTheArrowKeyReachesTheFinishLineThenTheResultsLeadBackToTheMainMenu) {
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  runUntil([] { return false; }, 3);
  const int menuGameLayer = LayerContext::Instance()->layerGame()->numChildren();
  const int menuGameBGLayer = LayerContext::Instance()->layerGameBG()->numChildren();
  auto t = serverTicket();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->track(), nullptr);
  const double trackEnd = t->track()->trackData()->max().x;
  ASSERT_GT(trackEnd, 500);  // metres
  enterRace(t);
  RaceTrackCinema* c = cinema();
  ASSERT_NE(c, nullptr);
  const int total = c->trackView()->occludedCenter()->numChildren();

  HeldKeys held;
  auto keys = arrowKeys(held);
  FrameChecks f;
  double furthest = 0;
  // Ten minutes of race time at most; the newcomer's track takes about a minute and a half.
  ASSERT_TRUE(raceToTheFinish(keys, f, 36000, furthest));
  ASSERT_TRUE(f.finished) << "stuck at " << furthest << " m of " << trackEnd << " m";
  EXPECT_GT(furthest, trackEnd - 20);
  EXPECT_GT(f.racingFrames, 600);
  EXPECT_EQ(f.carOutside, 0) << "of " << f.racingFrames << " racing frames";
  EXPECT_EQ(f.shownFarAway, 0);
  EXPECT_GT(f.maxShown, 0);
  EXPECT_LT(f.maxShown, total);
  keys = driver([&](bool, bool) {});
  releaseKeys(held);
  leaveFinishedRace();
  if (HasFatalFailure()) return;
  EXPECT_EQ(CarControlUI::Instance(), nullptr);
  // The main menu's replay of the own track is all the game layers hold again.
  runUntil([] { return false; }, 3);
  EXPECT_EQ(LayerContext::Instance()->layerGame()->numChildren(), menuGameLayer);
  EXPECT_EQ(LayerContext::Instance()->layerGameBG()->numChildren(), menuGameBGLayer);
}

TEST_F(RaceInGame, GasHeldByATouchOnTheRightHalfDrivesTheCarWithTheCameraOnIt) {
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  auto t = ticket(trackOf({"part1", "part1", "part1"}));
  ASSERT_NE(t, nullptr);
  enterRace(t);

  // A thumb held down on the right half of the window.
  const float w = static_cast<float>(LayerContext::WINDOW_WIDTH), h = static_cast<float>(LayerContext::WINDOW_HEIGHT);
  bool touched = false;
  int touchedAt = 0;  // racing frame
  FrameChecks f;
  auto checkOnly = checker(f);
  double startX = 0;
  ASSERT_TRUE(runUntil([&] { return f.racingFrames >= 240 || f.finished; }, 60,
                       [&] {
                         checkOnly();
                         RaceStateMachine* r = race();
                         if (f.racingFrames == 1) startX = r->sharedIngameData().carModel->bodyPixelX();
                         // The thumb goes down once the race runs, as a player's does after the lights.
                         if (!touched && f.racingFrames >= 1) {
                           touched = true;
                           touchedAt = f.racingFrames;
                           loop->stage().injectTouch(2, platform::TouchPhase::Began, 0.8f * w, 0.7f * h);
                         }
                         // The input decides on its own 16 ms timer: judge once it has had its turn.
                         const bool decided = touched && f.racingFrames - touchedAt >= 2;
                         if (decided && r->currentState() == r->race()) {
                           EXPECT_TRUE(CarControlUI::Instance()->isAccelerating());
                           EXPECT_FALSE(CarControlUI::Instance()->isBraking());
                           EXPECT_TRUE(CarControlUI::Instance()->gasMarker()->visible());
                         }
                       }));
  EXPECT_GT(race()->sharedIngameData().carModel->bodyPixelX() - startX, 30 * 20.0);
  EXPECT_EQ(f.carOutside, 0);
  EXPECT_EQ(f.shownFarAway, 0);
  loop->stage().injectTouch(2, platform::TouchPhase::Ended, 0.8f * w, 0.7f * h);
  runUntil([] { return false; }, 0.1);
  EXPECT_FALSE(CarControlUI::Instance()->isAccelerating());
  request("gsm_main");
  ASSERT_TRUE(inState("MainState"));
  EXPECT_EQ(CarControlUI::Instance(), nullptr);
}

TEST_F(RaceInGame, AReplayOfATrackShowsItsSkyAtOnceAndIsTakenDownWhole) {
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  PhysicsContext* physics = PhysicsContext::Instance();
  if (physics->isRunning()) physics->stopPhysics();
  auto track = trackOf({"part1", "part10", "part1"});
  std::weak_ptr<TrackModel> held = track;
  auto replay = TrackReplay::create(track, 0.5 * LayerContext::WINDOW_WIDTH, 0.5 * LayerContext::WINDOW_HEIGHT, 0.4);
  ASSERT_NE(replay, nullptr);
  track.reset();
  ASSERT_FALSE(held.expired());  // the replay owns what it shows
  auto& game = *LayerContext::Instance()->layerGame();
  // A replay behind a screen shows its sky and grid from the first frame,
  // without the race's loading warp, and its three layers once built.
  EXPECT_EQ(LayerContext::Instance()->layerGameBG()->numChildren(), 2);  // sky and grid
  bool warp = false;
  ASSERT_TRUE(runUntil(
      [&] {
        for (const auto& c : game.children()) warp = warp || dynamic_cast<LoadingWarp*>(c.get()) != nullptr;
        return replay->isRunning();
      },
      20));
  EXPECT_FALSE(warp) << "the replay built behind the warp";
  ASSERT_TRUE(runUntil([&] { return game.numChildren() == 3; }, 5));
  EXPECT_EQ(LayerContext::Instance()->layerGameBG()->numChildren(), 2);  // sky and grid
  for (int i = 0; i < 120; ++i) frame();
  replay.reset();
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(game.numChildren(), 0);
  EXPECT_EQ(LayerContext::Instance()->layerGameBG()->numChildren(), 0);
  EXPECT_FALSE(physics->isRunning());
}

// The gravity tubes: up a wall, left along the underside of an overhang,
// round its corner and up beside the bouncy wall. Driven with gas held (the
// brake only to lean in the air) to the finish line, with the per-frame checks.
TEST_F(RaceInGame, GasHeldThroughBothGravityTubesReachesTheFinishLine) {
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  auto track = trackOf({"part1", "part11", "part11", "part1"});
  const double trackEnd = track->trackData()->max().x;
  auto t = ticket(track);
  ASSERT_NE(t, nullptr);
  enterRace(t);
  HeldKeys held;
  auto keys = arrowKeys(held);
  FrameChecks f;
  double furthest = 0;
  // Three minutes of race time at most; the track takes well under one.
  ASSERT_TRUE(raceToTheFinish(keys, f, 10800, furthest));
  EXPECT_TRUE(f.finished) << "stuck at " << furthest << " m of " << trackEnd << " m";
  EXPECT_EQ(f.carOutside, 0) << "of " << f.racingFrames << " racing frames";
  EXPECT_EQ(f.shownFarAway, 0);
  keys = driver([&](bool, bool) {});
  request("gsm_main");
  ASSERT_TRUE(inState("MainState"));
  for (int i = 0; i < 10; ++i) frame();
}
