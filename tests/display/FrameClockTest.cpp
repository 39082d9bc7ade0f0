#include "platform/app/FrameClock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Loop.h"
#include "platform/app/Pollers.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;

// The frame clock's rules, one frame after another, on a real clock that the
// test moves itself: a frame takes what the test says, and a sleep takes what
// it is asked for.
class FrameClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::useVirtualTime(true); }
  void TearDown() override {
    if (work_ != 0) unregisterOutsideWork(work_);
    Clock::useVirtualTime(false);
  }

  FrameClock make(FrameClockDef def = {}) {
    return FrameClock(
        def, [this] { return realMs; },
        [this](double ms) {
          slept.push_back(ms);
          realMs += ms;
        });
  }
  // One frame that takes costMs of real time (drawCostMs more when drawn).
  void step(FrameClock& c, double costMs, double drawCostMs = 0) {
    c.step([&](double seconds, bool draw) {
      lastSeconds = seconds;
      lastDrawn = draw;
      realMs += costMs + (draw ? drawCostMs : 0);
    });
  }
  // Outside work (a transfer, a statement) under way while `busy`.
  void outsideWork() {
    work_ = registerOutsideWork([this] { return busy; });
  }

  double realMs = 1000;
  std::vector<double> slept;  // real ms, each sleep asked for
  double lastSeconds = 0;
  bool lastDrawn = false;
  bool busy = false;

 private:
  PollerId work_ = 0;
};

TEST_F(FrameClockTest, EachFrameMovesTheClockByExactlyOneFrameHoweverLongItTook) {
  Clock::advance(500);  // where the clock stands when the run begins
  for (int fps : {60, 30}) {
    FrameClock c = make({.fps = static_cast<double>(fps)});
    const double base = Clock::counterMs(), frameMs = 1000.0 / fps;
    const double costs[] = {0, 3, 40, 250};  // real ms: fast frames, slow ones, a stall
    for (int n = 1; n <= 8; ++n) {
      step(c, costs[n % 4]);
      EXPECT_DOUBLE_EQ(Clock::counterMs(), base + n * frameMs) << fps << " fps, frame " << n;
      EXPECT_DOUBLE_EQ(lastSeconds, 1.0 / fps);
    }
    // Set from the count, the clock stays on n / fps over a long run.
    for (int n = 9; n <= 200000; ++n) step(c, 0.01);
    EXPECT_DOUBLE_EQ(Clock::counterMs(), base + 200000 * frameMs) << fps << " fps";
    EXPECT_EQ(c.frames(), 200000);
  }
}

TEST_F(FrameClockTest, FramesKeepRealTimeOnlyWhileOutsideWorkIsInFlight) {
  outsideWork();
  FrameClock c = make();
  const double frameMs = 1000.0 / 60;
  for (int i = 0; i < 5; ++i) step(c, 2);
  EXPECT_TRUE(slept.empty()) << "with nothing in flight the next frame follows at once";

  busy = true;  // a transfer under way: each frame lasts 1/60 s of real time
  step(c, 5);
  ASSERT_EQ(slept.size(), 1u);
  EXPECT_DOUBLE_EQ(slept[0], frameMs - 5);
  const double before = realMs;
  step(c, 0);
  EXPECT_NEAR(realMs - before, frameMs, 1e-9);
  step(c, 20);  // a frame longer than 1/60 s has had its real time already
  step(c, frameMs - 0.5);
  EXPECT_EQ(slept.size(), 2u);

  busy = false;
  for (int i = 0; i < 5; ++i) step(c, 2);
  EXPECT_EQ(slept.size(), 2u) << "the work is done: frames follow at once again";

  // Without the virtual clock there is no frame clock: every frame keeps real time.
  Clock::useVirtualTime(false);
  FrameClock real = make();
  step(real, 4);
  ASSERT_EQ(slept.size(), 3u);
  EXPECT_DOUBLE_EQ(slept[2], frameMs - 4);
}

TEST_F(FrameClockTest, TheDrawPacerPicksTheDrawnFrames) {
  struct Case {
    double frameMs, drawMs;          // real cost of a frame, and of its draw
    int minDraws, maxDraws;          // in 10 s of real time
  } cases[] = {{0.5, 1, 280, 300},   // cheap draws: about 30 a second
               {0.5, 100, 24, 26}};  // dear ones: a quarter of the time at most
  for (const Case& k : cases) {
    FrameClock c = make();
    const double until = realMs + 10000;
    int frames = 0, draws = 0;
    double drawing = 0;
    bool first = true;
    while (realMs < until) {
      step(c, k.frameMs, k.drawMs);
      ++frames;
      if (first) {
        EXPECT_TRUE(lastDrawn) << "the first frame is drawn";
      }
      first = false;
      if (lastDrawn) {
        ++draws;
        drawing += k.drawMs;
      }
    }
    EXPECT_GE(draws, k.minDraws) << k.drawMs;
    EXPECT_LE(draws, k.maxDraws) << k.drawMs;
    EXPECT_LE(drawing / 10000, DrawPacer::DRAW_SHARE + 0.01) << k.drawMs;
    EXPECT_GT(frames, 10 * draws) << "the game logic goes on between draws";
  }
  // Unpaced (a headless game), every frame is drawn.
  FrameClock every = make({.paceDraws = false});
  for (int i = 0; i < 10; ++i) {
    step(every, 0.5);
    EXPECT_TRUE(lastDrawn) << i;
  }
}

// The loop's run() on the frame clock follows these rules: 120 frames that
// take next to no real time are two seconds of the game's clock.
TEST_F(FrameClockTest, ALoopOnTheFrameClockRunsItsFramesOnIt) {
  LoopDef def;
  def.headless = true;
  def.frameClock = true;
  Loop loop(def);
  int frames = 0;
  loop.stage().addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) {
    if (++frames == 120) loop.requestQuit();
  });
  const double start = Clock::counterMs();
  loop.run();
  EXPECT_EQ(frames, 120);
  EXPECT_DOUBLE_EQ(Clock::counterMs() - start, 2000);
}
