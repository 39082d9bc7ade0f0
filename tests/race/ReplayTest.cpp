/*
 * Runs the replay controller without a window, on a fake cinema, null views and a virtual clock.
 * The fixture hooks its own update cycle into the physics context's place, and frame() moves time,
 * timers and updates forward together, so three-second waits pass without real waiting. One test
 * follows two ghosts through ending, pause, restart and a switch of the followed one; the other
 * gives the controller no playable ghost and watches the camera glide along the track instead.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <memory>

#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "controller/RaceTrackReplayController.h"
#include "controller/view/IReplayCinema.h"
#include "controller/view/null/NullRaceViewFactory.h"
#include "ghostcar/GhostCarPlayer.h"
#include "model/AutoFollowModel.h"
#include "model/BuildableTrackPart.h"
#include "model/StaticModelCatalogue.h"
#include "model/TrackModel.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "support/FixtureData.h"

namespace {
constexpr double kStep = SimpleUpdateCycle::FRAME_STEP;

// A cinema whose track is built at once.
class FakeReplayCinema : public IReplayCinema {
 public:
  explicit FakeReplayCinema(NullRaceViewFactory& views) : _views(views) {}
  // Calls back before returning, so the tests can check the controller's state right after its
  // init.
  void init(std::function<void()> onDone) override { onDone(); }
  void update(double) override { ++updates; }
  IRaceTrackView* raceTrackView() override { return &_views; }
  void setCameraScale(double s) override { scale = s; }
  void setGlobalCameraAncor(double, double) override {}
  void setGlobalCamTargetX(double) override {}
  void initFinishLine() override {}
  void setFollowObject(ICamFollow* f) override { follow = f; }
  void jumpToFollowObjectImmediately() override { ++jumps; }
  void dispose() override { ++disposed; }

  ICamFollow* follow = nullptr;
  int updates = 0, jumps = 0, disposed = 0;
  double scale = 0;

 private:
  NullRaceViewFactory& _views;
};

// Step i lies at x = 10 * i and time 0.25 * i, a constant 40 units per second. With 9 steps the
// last one is at 2.0 s while mytime is 2.25; with 5 steps it is 1.0 s and 1.25.
nlohmann::json ghostEntry(const std::string& name, int steps) {
  nlohmann::json s = nlohmann::json::array();
  for (int i = 0; i < steps; ++i) {
    nlohmann::json t = nlohmann::json::array();
    for (int w = 0; w < 2; ++w) t.push_back({{"x", i}, {"y", 0}, {"r", 0}, {"rv", 0}});
    s.push_back({{"b", {{"x", 10.0 * i}, {"y", 0}, {"r", 0}, {"rv", 0}}}, {"t", t}, {"s", 0.25 * i}});
  }
  return {{"ghost", {{"steps", s}, {"cbm", readTestJson("race/fixture_car.json")}}},
          {"playername", name},
          {"mytime", 0.25 * steps}};
}

class ReplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context is a process-wide instance that outlives a test, so it is created just for the
    // first one that needs it.
    if (!PhysicsContext::Instance()) PhysicsContext::init();
    UpdateCycleHook::set(&cycle);
    platform::Clock::useVirtualTime(true);
    // Timers left by an earlier test would otherwise fire into this one as soon as virtual time
    // advances.
    platform::TimerScheduler::instance().clearAll();
  }
  void TearDown() override {
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(false);
    if (PhysicsContext::Instance()->isRunning()) PhysicsContext::Instance()->stopPhysics();
    // The cycle is a member of the fixture, so the hook has to let go of it before the fixture is
    // destroyed.
    UpdateCycleHook::set(nullptr);
  }
  // The order matters: a timer that falls due fires before the cycle runs, so whatever it starts
  // already gets an update in the same frame. The restart position checked below depends on this.
  void frame() {
    platform::Clock::advance(1000.0 / 60.0);
    platform::TimerScheduler::instance().poll();
    cycle.runFrame(kStep);
  }
  SimpleUpdateCycle cycle;
  NullRaceViewFactory views;
};
}  // namespace

TEST_F(ReplayFixture, TwoGhostsLabelledAndRestartedThreeSecondsAfterThePickedOneEnds) {
  nlohmann::json track = {{"_id", "t"},
                          {"trackpartids", nlohmann::json::array()},
                          {"ghostcars", {ghostEntry("Ann", 9), ghostEntry("Bob", 5)}}};
  auto model = std::make_shared<TrackModel>(&track, nullptr);
  auto cinema = std::make_unique<FakeReplayCinema>(views);
  // Kept because the controller takes ownership of the cinema in the constructor call; the pointer
  // is used here while the controller still holds it.
  FakeReplayCinema* c = cinema.get();
  RaceTrackReplayController replay(std::move(cinema), model, views, *PhysicsContext::Instance(),
                                   [](int n) { return n - 1; });
  replay.init(480, 320, 0.4);
  EXPECT_TRUE(replay.isRunning());
  EXPECT_EQ(c->scale, 0.4);
  ASSERT_EQ(replay.labels().size(), 2u);
  // The track lists its ghosts by race time: Bob first.
  EXPECT_EQ(replay.labels()[0]->text(), "1. Bob");
  EXPECT_EQ(replay.labels()[1]->text(), "2. Ann");
  EXPECT_EQ(replay.followedIndex(), 1);
  EXPECT_EQ(c->follow, replay.players()[1].get());

  // The picked ghost (Ann, 2 s) ends, then all stands still for 3 s.
  int endFrame = 0;
  // 200 frames are about 3.3 s, enough for Ann's 2 s run, and they keep a replay that fails to end
  // from looping forever.
  for (int f = 1; f <= 200 && endFrame == 0; ++f) {
    frame();
    if (replay.restarting()) endFrame = f;
  }
  ASSERT_GT(endFrame, 0);
  const double bobX = replay.players()[0]->x();
  int restartFrame = 0;
  for (int f = 1; f <= 400 && restartFrame == 0; ++f) {
    frame();
    if (!replay.restarting()) restartFrame = f;
    if (replay.restarting()) {
      EXPECT_EQ(replay.players()[0]->x(), bobX);  // all stands still
    }
  }
  // 3 s are 180 frames. The tolerance is one frame plus 1 ms, since the timer is polled once per
  // frame and may be seen a frame late.
  EXPECT_NEAR(restartFrame * 1000.0 / 60.0, 3000.0, 1000.0 / 60.0 + 1);
  ASSERT_EQ(replay.players().size(), 2u);
  // Started again from the first step: 0.1 s ahead plus this frame's update.
  EXPECT_NEAR(replay.players()[0]->x(), 40.0 * (0.1 + kStep), 1e-9);

  // Switching the followed ghost eases over without a jump.
  const int jumps = c->jumps;
  replay.followNextPlayer();
  EXPECT_EQ(replay.followedIndex(), 0);
  EXPECT_EQ(c->jumps, jumps);

  replay.dispose();
  EXPECT_FALSE(replay.isRunning());
  EXPECT_FALSE(PhysicsContext::Instance()->isRunning());
  // Disposing must also take the replay's entries out of the update cycle, or later frames would
  // call into a disposed controller.
  EXPECT_EQ(cycle.size(), 0u);
}

TEST_F(ReplayFixture, TrackWithoutPlayableGhostsGlidesThereAndBack) {
  StaticModelCatalogue catalogue;
  nlohmann::json verts = nlohmann::json::array();
  for (int i = 0; i <= 12; ++i) verts.push_back({{"x", i}, {"y", 0}});
  catalogue.buildableTrackParts["p"] =
      std::make_shared<BuildableTrackPart>(nlohmann::json{{"id", "p"}, {"verts", verts}, {"tier", 1}});
  nlohmann::json bad = ghostEntry("Bad", 3);
  // Without its car description the ghost can't be replayed, which leaves the track with nobody to
  // follow.
  bad["ghost"].erase("cbm");
  nlohmann::json track = {{"_id", "t"}, {"trackpartids", {"p"}}, {"ghostcars", {bad}}};
  auto model = std::make_shared<TrackModel>(&track, &catalogue);
  ASSERT_NE(model->trackData(), nullptr);
  auto cinema = std::make_unique<FakeReplayCinema>(views);
  RaceTrackReplayController replay(std::move(cinema), model, views, *PhysicsContext::Instance(), [](int) { return 0; });
  replay.init(480, 320, 0.4);
  ASSERT_NE(replay.autoFollow(), nullptr);
  const std::size_t n = replay.autoFollow()->glideVertexCount();
  ASSERT_GE(n, 2u);
  bool turned = false, back = false;
  // The glide starts out forward, so a forward frame counts as the way back only once a backward
  // one has been seen. 2000 frames, about 33 s, bound the wait.
  for (int f = 0; f < 2000 && !back; ++f) {
    frame();
    if (!replay.autoFollow()->walkingForward()) turned = true;
    if (turned && replay.autoFollow()->walkingForward()) back = true;
  }
  EXPECT_TRUE(turned);
  EXPECT_TRUE(back);
  replay.dispose();
}
