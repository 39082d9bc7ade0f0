/*
 * Follows a ghost recording from capture to upload. A recorder samples the driven car into a
 * linked list of steps, the list goes to JSON and back, and a player interpolates between the
 * steps to move the ghost. A check refuses unusable recordings, and the race's ghost controller
 * skips them. Most of the input is made up of straight, even motion, so the expected position
 * follows from the time alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "controller/GhostCarController.h"
#include "controller/view/null/NullRaceViewFactory.h"
#include "ghostcar/GhostCarPlayer.h"
#include "ghostcar/GhostCarRecorder.h"
#include "ghostcar/GhostCarStep.h"
#include "ghostcar/GhostCarStepList.h"
#include "ghostcar/GhostRecordingCheck.h"
#include "model/TrackModel.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"
#include "platform/log/Log.h"
#include "support/HeadlessRace.h"

namespace {
constexpr double kStep = SimpleUpdateCycle::FRAME_STEP;

// Frames (1-based) at which the 0.25 s accumulator takes a sample.
std::vector<int> sampleFrames(int frames) {
  // Adds up the steps as the recorder does, since rounding decides the frame. The first sample
  // falls in frame 16 and the second in frame 31.
  std::vector<int> out;
  double acc = 0;
  for (int f = 1; f <= frames; ++f) {
    acc += kStep;
    if (acc >= 0.25) {
      // The excess is carried over; resetting to 0 would make later samples drift.
      acc -= 0.25;
      out.push_back(f);
    }
  }
  return out;
}

nlohmann::json sample(double x, double y, double r, double rv) { return {{"x", x}, {"y", y}, {"r", r}, {"rv", rv}}; }

// A recording of the fixture car: steps at the given times, the body moving
// 30 px to the right per second.
nlohmann::json recording(const std::vector<double>& times, int wheelSamples = 2) {
  // At time t the body is at x = 30t and wheel w at 30t + w, so the wheels can be told apart. Two
  // wheel samples match the fixture car; other counts make a recording that the check refuses.
  nlohmann::json steps = nlohmann::json::array();
  for (double t : times) {
    nlohmann::json wheels = nlohmann::json::array();
    for (int w = 0; w < wheelSamples; ++w) wheels.push_back(sample(30 * t + w, 10, 0, 2));
    steps.push_back({{"b", sample(30 * t, 5, 0.1 * t, 0)}, {"t", wheels}, {"s", t}});
  }
  return {{"steps", steps}, {"cbm", readTestJson("race/fixture_car.json")}};
}
}  // namespace

TEST_F(HeadlessRace, GhostRecordingSamplesAtTheAccumulatorsFramesAndRoundTrips) {
  settle();
  GhostCarRecorder recorder(*car);
  recorder.startRecording(0.25);
  recorder.startRecording(0.25);  // a second start changes nothing
  input.accelerating = true;
  const int frames = 100;
  for (int f = 0; f < frames; ++f) {
    raceFrame();
    recorder.update(kStep);
  }
  recorder.recordStep();  // the finish's forced step
  recorder.stopRecording();
  // Still recording, these 40 frames would add at least two samples and break the count below.
  for (int f = 0; f < 40; ++f) recorder.update(kStep);

  const auto expectedFrames = sampleFrames(frames);
  ASSERT_EQ(expectedFrames.front(), 16);
  ASSERT_EQ(expectedFrames[1], 31);
  const GhostCarStepList* rec = recorder.recording();
  // The head taken at the start, the timed samples and the forced last step: 1 + 6 + 1 = 8 for 100
  // frames.
  ASSERT_EQ(rec->stepCount(), 1 + expectedFrames.size() + 1);
  EXPECT_TRUE(std::isnan(rec->head()->rTimestamp()));
  const GhostCarStep* s = rec->head()->next();
  for (int f : expectedFrames) {
    // Summed step by step because the times are compared exactly, and f * kStep could differ in
    // the last bits.
    double t = 0;
    for (int i = 0; i < f; ++i) t += kStep;
    EXPECT_EQ(s->rTimestamp(), t) << f;
    ASSERT_EQ(s->tires().size(), 2u);
    s = s->next();
  }
  double raceTime = 0;
  for (int i = 0; i < frames; ++i) raceTime += kStep;
  EXPECT_EQ(rec->last()->rTimestamp(), raceTime);  // the forced step carries the race time
  EXPECT_EQ(rec->last()->body().x(), car->bodyAdapter()->positionPX().x);

  // JSON out and back: equal, but for the head's time, which reads back as 0.
  const nlohmann::json out = recorder.getRecordAsObject();
  const nlohmann::json parsed = nlohmann::json::parse(out.dump());
  GhostCarStepList back(&parsed);
  nlohmann::json again = back.getAsObject();
  EXPECT_EQ(again["steps"][0]["s"], 0);
  // The head's time is the one value that does not survive, so it is copied over to let the
  // comparison cover everything else.
  again["steps"][0]["s"] = out["steps"][0]["s"];
  EXPECT_EQ(again, out);
  EXPECT_FALSE(out.contains("id"));
  EXPECT_EQ(out["cbm"]["carid"], "fixturebuggy");
}

TEST(GhostCarPlayer, PutsTheGhostAtTheRecordedPosesAndFinishesOnce) {
  const auto rec = recording({0.0, 0.25, 0.5, 0.75});
  GhostCarStepList list(&rec);
  NullRaceViewFactory views;
  int finished = 0;
  GhostCarPlayer player(list.head(), *list.carDefinition(), &views, views, true, [&] { ++finished; });
  EXPECT_DOUBLE_EQ(views.bodies[0]->alpha(), 0.1);
  EXPECT_EQ(views.background, 3);  // body and two wheels
  double clock = 0;
  int f = 0;
  // The limit of 200 frames keeps a player that never finishes from hanging the test.
  while (finished == 0 && f < 200) {
    player.update(kStep);
    clock += kStep;
    ++f;
    if (finished == 0) {
      // Linear between steps: the body is at 30 px per second of playback.
      EXPECT_NEAR(player.x(), 30 * clock, 1e-9) << f;
      EXPECT_NEAR(views.bodies[0]->rotation(), 0.1 * clock, 1e-9);
      EXPECT_NEAR(player.wheelAdapters()[1]->positionPX().x, 30 * clock + 1, 1e-9);
    }
  }
  EXPECT_EQ(finished, 1);
  EXPECT_GE(clock, 0.75);
  EXPECT_EQ(views.bodies[0]->fades, 1);
  // An update after the end must neither report the finish nor start the fade again. The wheel
  // angle below counts f - 1 updates, because the finishing one adds no turn.
  player.update(kStep);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(views.bodies[0]->fades, 1);
  // Wheels spin at the recorded angular velocity.
  EXPECT_NEAR(player.wheelAdapters()[0]->rotation(), 2 * kStep * (f - 1), 1e-9);

  // A one-step recording ends in the first update.
  const auto one = recording({0.0});
  GhostCarStepList oneList(&one);
  int oneFinished = 0;
  GhostCarPlayer single(oneList.head(), *oneList.carDefinition(), nullptr, views, false, [&] { ++oneFinished; });
  single.update(kStep);
  EXPECT_EQ(oneFinished, 1);
}

TEST(GhostRecordingCheck, OutsideRecordingsAreCheckedBeforeTheyPlay) {
  struct Case {
    const char* name;
    nlohmann::json rec;
    bool playable;
  };
  auto nanSample = recording({0, 0.25});
  nanSample["steps"][1]["b"]["x"] = nullptr;  // reads as not-a-number
  auto noCar = recording({0, 0.25});
  noCar.erase("cbm");
  auto invalidCar = recording({0, 0.25});
  invalidCar["cbm"]["body"].erase("animationsteps");
  std::vector<double> many;
  // The <= makes one step more than the maximum, so this is the shortest recording refused for its
  // length.
  for (int i = 0; i <= static_cast<int>(GhostRecordingCheck::MAX_STEPS); ++i) many.push_back(i * 0.25);
  const std::vector<Case> cases = {
      {"good", recording({0, 0.25, 0.5}), true},
      {"three wheel samples for two tires", recording({0, 0.25}, 3), false},
      {"one wheel sample", recording({0, 0.25}, 1), false},
      {"non-finite sample", nanSample, false},
      {"no car", noCar, false},
      {"invalid car", invalidCar, false},
      {"absurd length", recording(many), false},
      {"empty", nlohmann::json::object(), false},
  };
  for (const auto& c : cases) {
    GhostCarStepList list(&c.rec);
    // An empty text means playable; otherwise the text names the problem.
    EXPECT_EQ(GhostRecordingCheck::problem(&list).empty(), c.playable) << c.name;
  }
}

TEST_F(HeadlessRace, InRaceGhostsSkipBadRecordingsAndLabelByListIndex) {
  nlohmann::json bad = recording({0, 0.25}, 3);
  nlohmann::json track = {{"_id", "track1"},
                          {"trackpartids", nlohmann::json::array()},
                          {"ghostcars",
                           {{{"ghost", bad}, {"playername", "Bad"}, {"mytime", 1}},
                            {{"ghost", recording({0, 0.25, 0.5})}, {"playername", "Ann"}, {"mytime", 2}},
                            {{"ghost", recording({0, 0.25, 0.5})}, {"mytime", 3}}}}};
  TrackModel model(&track, nullptr);
  NullRaceViewFactory views;
  std::vector<std::string> logs;
  // The skip is logged while the controller is being built, so the sink is set just around that.
  // It refers to the local logs and must not stay installed.
  platform::setLogSink([&](platform::LogLevel, std::string_view t) { logs.emplace_back(t); });
  GhostCarController ghosts(*car, model, &views, views);
  platform::setLogSink(nullptr);
  // The refused recording leaves no player, but the others keep their place in the track's list,
  // so the labels start at 2. After 0.1 s at 30 px per second the first ghost is at x = 3.
  ASSERT_EQ(ghosts.players().size(), 2u);
  EXPECT_EQ(ghosts.labels()[0]->text(), "2 Ann");
  EXPECT_EQ(ghosts.labels()[1]->text(), "3 fixture");  // no player name: the car's owner
  bool loggedSkip = false;
  for (const auto& l : logs) loggedSkip |= l.find("ghost 1 skipped") != std::string::npos;
  EXPECT_TRUE(loggedSkip);
  // Stepped 0.1 s ahead at once.
  EXPECT_NEAR(ghosts.players()[0]->x(), 3.0, 1e-9);
  ghosts.updateGhostCars(kStep);
  EXPECT_GE(ghosts.players()[0]->bodyView()->alpha(), 0.1);
}

#include "serverapi/GhostCarUploader.h"

TEST(GhostCarUpload, RecordingsCutIntoBatchesOfHundredWithAnEmptyLastOnWholeHundreds) {
  struct Case {
    int steps;
    std::size_t batches;
  };
  // The count is steps / 100 + 1 in whole numbers: 250 gives 100, 100 and 50, while 200 gives two
  // full batches and an empty one. 199 needs only two.
  for (const Case& c : {Case{250, 3}, Case{200, 3}, Case{199, 2}, Case{1, 1}}) {
    std::vector<double> times;
    for (int i = 0; i < c.steps; ++i) times.push_back(0.25 * i);
    const auto rec = recording(times);
    GhostCarStepList list(&rec);
    ASSERT_EQ(list.stepCount(), static_cast<std::size_t>(c.steps));
    GhostCarUploader uploader(list);
    EXPECT_EQ(uploader.batchCount(), c.batches) << c.steps;
  }
}
