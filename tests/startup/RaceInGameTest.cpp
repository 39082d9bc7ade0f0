// A race in the running game: the real input class fed by the window's key
// and touch events, the real track cinema, car view and camera, to the
// finish and back to the main menu.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "InGameFixture.h"
#include "camera/CameraView.h"
#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/utils/LocalDatabase.h"
#include "model/PlayerModel.h"
#include "controller/view/IRaceCinema.h"
#include "core/logging/Logger.h"
#include "model/BuildableTrackPart.h"
#include "model/RacingStateData.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "core/utils/TrackData.h"
#include "model/GadgetData.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "platform/display/KeyboardEvent.h"
#include "serverapi/TicketLoader.h"
#include "tutorial/TutorialContext.h"
#include "tutorial/TutorialModel.h"
#include "statemachines/race/RaceStateMachine.h"
#include "ui/race/CarControlUI.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "view/racetrack/clips/DebrisAni.h"
#include "view/racetrack/clips/ResourceBuildingAni.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarView.h"
#include "view/racetrack/BasicRaceTrackView.h"
#include "view/racetrack/RaceTrackCinema.h"
#include "view/racetrack/TrackReplay.h"
#include "view/background/LoadingWarp.h"
#include "controller/RaceTrackReplayController.h"
#include "context/PhysicsContext.h"
#include "context/GameContext.h"
#include <box2d/box2d.h>

namespace {
// Every catalogue part as often as a track may hold it.
std::shared_ptr<TrackModel> longestLegalTrack() {
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& [partId, part] : *GameContext::Instance()->buildableTrackParts())
    for (int i = 0; i < part->maxAmount(); ++i) ids.push_back(partId);
  return std::make_shared<TrackModel>(nlohmann::json{{"_id", "longest"}, {"trackpartids", ids}},
                                      GameContext::Instance());
}

std::shared_ptr<TrackModel> trackOf(const std::vector<std::string>& parts) {
  return std::make_shared<TrackModel>(nlohmann::json{{"_id", "short"}, {"trackpartids", parts}},
                                      GameContext::Instance());
}

class RaceInGame : public InGameFixture {
 protected:
  // A server ticket with the player's first car; the track replaced when given.
  std::shared_ptr<TicketModel> ticket(std::shared_ptr<TrackModel> track = nullptr) {
    auto t = serverTicket();
    if (!t) return nullptr;
    auto& cars = GameContext::Instance()->carDefinitions();
    EXPECT_FALSE(cars.empty());
    if (!cars.empty()) t->setCarDef(cars.begin()->second);
    if (track) t->setTrack(std::move(track));
    return t;
  }
  // The player's way in: the ticket's preview, the garage, its start
  // button, then a tap on the loading screen once the track is built.
  void enterRace(std::shared_ptr<TicketModel> t) {
    request("gsm_load_track");
    ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState"); }));
    request("gsm_garage", t);
    ASSERT_TRUE(inState("GarageState"));
    ASSERT_TRUE(tapButton("finalystartrace"));
    ASSERT_TRUE(runUntil([&] { return inState("RaceState"); }));
    // Race as a player before the "quests" sequence: a car on its roof is put back
    // on its wheels at once instead of offering the rescue popups.
    if (auto player = ApplicationContext::Instance()->playerModel()) {
      auto& ids = player->finishedTutorialIds();
      ids.erase(std::remove(ids.begin(), ids.end(), "quests"), ids.end());
      if (player->id()) LocalDatabase::Instance()->setValue(*player->id() + "quests", std::nullopt);
    }
    // The tap on the loading screen is offered only after "quests": the
    // race goes on by itself once the track is built, the screen gone.
    ASSERT_TRUE(runUntil([&] { return race() && race()->currentState() == race()->rpmGame(); }, 60));
    EXPECT_FALSE(LoadingWithHintsUI::exists());
  }
  // A driver that holds gas, and in the air leans the car back level with
  // the other control so that it lands on its wheels. press(gas, brake).
  std::function<void()> driver(std::function<void(bool, bool)> press) {
    return [this, press] {
      RaceStateMachine* r = race();
      if (!r || (r->currentState() != r->race() && r->currentState() != r->rpmGame())) return;
      auto* car = dynamic_cast<CarView*>(r->sharedIngameData().carModel->carView());
      if (!car) return;
      // Level means the floor towards the gravity of the moment, which the
      // gravity gadgets turn (the arrow on the race screen shows it).
      const b2Vec2 g = PhysicsContext::Instance()->world()->GetGravity();
      const double level = std::atan2(-g.x, g.y);
      double a = std::remainder(r->sharedIngameData().carModel->chassisAngle() - level, 2 * 3.141592653589793);
      if (!GameContext::INVERTED_ROTATION) a = -a;
      const bool air = !car->bodyViewDisplay()->allTiresDown();

      if (air && a > 0.25) {
        press(false, true);  // gas turns the nose down in the air; the brake turns it back
      } else {
        press(true, false);
      }
    };
  }
  // Checks every racing frame: the car's screen position inside the window,
  // and the centre layer drawing only what lies near it.
  struct FrameChecks {
    int racingFrames = 0, carOutside = 0, maxShown = 0, shownFarAway = 0, rescues = 0;
    double lastCarX = 0;
    int settling = 0;
    bool finished = false;
  };
  // The driver on the arrow keys: right for gas, left for the brake.
  struct HeldKeys {
    bool gas = false, brake = false;
  };
  std::function<void()> arrowKeys(HeldKeys& held) {
    return driver([this, &held](bool gas, bool brake) {
      platform::KeyboardEvent k;
      if (gas != held.gas) {
        k.keyCode = platform::KeyCode::RIGHT;
        loop->stage().injectKey(gas, k);
        held.gas = gas;
      }
      if (brake != held.brake) {
        k.keyCode = platform::KeyCode::LEFT;
        loop->stage().injectKey(brake, k);
        held.brake = brake;
      }
    });
  }
  std::function<void()> checker(FrameChecks& f) {
    return [this, &f] {
      RaceStateMachine* r = race();
      if (!r) return;
      if (r->currentState() == r->finish() || r->currentState() == r->results()) f.finished = true;
      if (r->currentState() != r->race()) return;
      RaceTrackCinema* rc = cinema();
      auto* car = dynamic_cast<CarView*>(r->sharedIngameData().carModel->carView());
      ASSERT_NE(car, nullptr);
      const double w = LayerContext::WINDOW_WIDTH, h = LayerContext::WINDOW_HEIGHT;
      const StagePoint p = car->bodyView().globalPosition();
      ++f.racingFrames;
      // A rescue puts the car back at once; the occlusion pass of the next
      // frame runs before the camera has caught up, so that frame is not judged.
      const double carX = car->bodyView().x();
      if (f.racingFrames > 1 && std::abs(carX - f.lastCarX) > 60) {
        ++f.rescues;
        f.settling = 2;
      }
      f.lastCarX = carX;
      if (f.settling > 0) {
        --f.settling;
        return;
      }
      if (p.x < 0 || p.x > w || p.y < 0 || p.y > h) ++f.carOutside;
      // The occluder shows the cells from one left of the window to two past
      // its right edge, counted from the layer's origin, and a picture is
      // filed in every cell it touches (rounded out): up to four cells either side.
      const double margin = 4 * w / 4 * rc->camera()->scale();
      int shown = 0;
      for (const auto& child : rc->trackView()->occludedCenter()->children()) {
        if (!child->visible()) continue;
        const platform::Rectangle b = child->getBounds(nullptr);
        if (b.width <= 0 || b.height <= 0) continue;  // draws nothing (the hide gadget's probes)
        ++shown;
        // A destroyed building's clip and its debris keep themselves shown until they go.
        const bool building = dynamic_cast<DebrisAni*>(child.get()) || dynamic_cast<ResourceBuildingAni*>(child.get());
        if (!building && (b.x + b.width < -margin || b.x > w + margin)) ++f.shownFarAway;
      }
      f.maxShown = std::max(f.maxShown, shown);
    };
  }
  // Races with the driver and the per-frame checks until the finish or more
  // than maxFrames racing frames (false: the real-time limit ran out first);
  // furthest: the car body's furthest x in metres.
  bool raceToTheFinish(const std::function<void()>& keys, FrameChecks& f, int maxFrames, double seconds,
                       double& furthest) {
    auto check = checker(f);
    return runUntil([&] { return f.finished || f.racingFrames > maxFrames; }, seconds, [&] {
      keys();
      check();
      if (RaceStateMachine* r = race(); r && r->sharedIngameData().carModel && r->sharedIngameData().carModel->carBody())
        furthest = std::max(furthest, static_cast<double>(r->sharedIngameData().carModel->carBody()->GetPosition().x));
    });
  }
};
}  // namespace

TEST_F(RaceInGame, GasHeldByTheArrowKeyOnTheLongestTrackKeepsTheCarInTheWindowAndDrawsOnlyNearIt) {
  fastFrames = true;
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
  ASSERT_TRUE(runUntil([&] { return f.racingFrames >= 5400; }, 120, [&] {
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
  for (int i = 0; i < 10; ++i) loop->frame(1.0 / 60);
}

// The newcomer's first ticket as the server deals it, with the player's own
// starter car: gas held (the brake only to lean the car in the air) over the
// whole track to the finish line, the camera and occlusion checked in every
// racing frame, then the results and their continue button to the main menu.
TEST_F(RaceInGame, GasHeldByTheArrowKeyReachesTheFinishLineThenTheResultsLeadBackToTheMainMenu) {
  fastFrames = true;
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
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
  ASSERT_TRUE(raceToTheFinish(keys, f, 36000, 240, furthest));
  ASSERT_TRUE(f.finished) << "stuck at " << furthest << " m of " << trackEnd << " m";
  EXPECT_GT(furthest, trackEnd - 20);
  EXPECT_GT(f.racingFrames, 600);
  EXPECT_EQ(f.carOutside, 0) << "of " << f.racingFrames << " racing frames";
  EXPECT_EQ(f.shownFarAway, 0);
  EXPECT_GT(f.maxShown, 0);
  EXPECT_LT(f.maxShown, total);
  keys = driver([&](bool, bool) {});
  platform::KeyboardEvent k;
  k.keyCode = platform::KeyCode::RIGHT;
  if (held.gas) loop->stage().injectKey(false, k);
  k.keyCode = platform::KeyCode::LEFT;
  if (held.brake) loop->stage().injectKey(false, k);

  // After the winning animation the game offers a video for the ad bonus:
  // declined, the finish is reported, the results show, and their button
  // leaves the race.
  ASSERT_TRUE(tapButton("watchad.close", 30));
  ASSERT_TRUE(runUntil([&] { return race() && race()->currentState() == race()->results(); }, 30));
  ASSERT_TRUE(tapButton("racefinished.continue", 30));
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); }, 20)) << (game() ? game()->currentName() : "-");
  EXPECT_EQ(CarControlUI::Instance(), nullptr);
  EXPECT_EQ(LayerContext::Instance()->layerGame()->numChildren(), 0);
  for (int i = 0; i < 10; ++i) loop->frame(1.0 / 60);
}

TEST_F(RaceInGame, GasHeldByATouchOnTheRightHalfDrivesTheCarWithTheCameraOnIt) {
  // Frames at their real pace: the input decides on a timer of real time.
  fastFrames = false;
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  auto t = ticket(trackOf({"part1", "part1", "part1"}));
  ASSERT_NE(t, nullptr);
  enterRace(t);

  // A thumb held down on the right half of the window.
  const float w = static_cast<float>(LayerContext::WINDOW_WIDTH), h = static_cast<float>(LayerContext::WINDOW_HEIGHT);
  bool touched = false;
  std::chrono::steady_clock::time_point touchedAt;
  FrameChecks f;
  auto checkOnly = checker(f);
  double startX = 0;
  ASSERT_TRUE(runUntil([&] { return f.racingFrames >= 240 || f.finished; }, 60, [&] {
    checkOnly();
    RaceStateMachine* r = race();
    if (f.racingFrames == 1) startX = r->sharedIngameData().carModel->bodyPixelX();
    // The thumb goes down once the race runs, as a player's does after the lights.
    if (!touched && f.racingFrames >= 1) {
      touched = true;
      touchedAt = std::chrono::steady_clock::now();
      loop->stage().injectTouch(2, platform::TouchPhase::Began, 0.8f * w, 0.7f * h);
    }
    // The input decides on its own 16 ms timer of real time, which fast
    // frames can outrun: judge once that timer has had its turn.
    const bool decided = touched && std::chrono::steady_clock::now() - touchedAt > std::chrono::milliseconds(50);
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

TEST_F(RaceInGame, AReplayOfATrackIsBuiltBehindTheWarpAndTakenDownWhole) {
  fastFrames = true;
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
  // The warp first, then the three layers below it, then the warp fades out.
  ASSERT_GE(game.numChildren(), 1);
  EXPECT_NE(dynamic_cast<LoadingWarp*>(game.getChildAt(-1).get()), nullptr);
  ASSERT_TRUE(runUntil([&] { return replay->isRunning(); }, 20));
  ASSERT_TRUE(runUntil([&] { return game.numChildren() == 3; }, 5));
  EXPECT_EQ(LayerContext::Instance()->layerGameBG()->numChildren(), 2);  // sky and grid
  for (int i = 0; i < 120; ++i) loop->frame(1.0 / 60);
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
  fastFrames = true;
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
  ASSERT_TRUE(raceToTheFinish(keys, f, 10800, 120, furthest));
  EXPECT_TRUE(f.finished) << "stuck at " << furthest << " m of " << trackEnd << " m";
  EXPECT_EQ(f.carOutside, 0) << "of " << f.racingFrames << " racing frames";
  EXPECT_EQ(f.shownFarAway, 0);
  keys = driver([&](bool, bool) {});
  request("gsm_main");
  ASSERT_TRUE(inState("MainState"));
  for (int i = 0; i < 10; ++i) loop->frame(1.0 / 60);
}
