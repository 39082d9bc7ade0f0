/*
 * Checks frame timing of movie clips and the clock that drives several of them. Time moves only
 * through advanceTime(), so each step is exact and independent of real time. COMPLETE events are
 * counted or used as a hook to change the clock in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MovieClip.h"

using namespace platform;

namespace {
std::vector<TexturePtr> frames(int n) {
  std::vector<std::uint8_t> px(4 * 4 * 4, 255);
  std::vector<TexturePtr> out;
  // Each call makes a texture of its own from the same pixels, so tests can tell frames apart by
  // pointer.
  for (int i = 0; i < n; ++i) out.push_back(Texture::fromPixels(4, 4, px.data()));
  return out;
}
}  // namespace

TEST(MovieClip, FramesAdvanceLoopAndRepeat) {
  auto f = frames(2);
  auto clip = std::make_shared<MovieClip>(std::vector<TexturePtr>{f[0], f[0], f[1]}, 10);  // first frame held
  int completes = 0;
  clip->addEventListener(DisplayEvents::COMPLETE, [&](Event&) { completes++; });
  EXPECT_EQ(clip->numFrames(), 3);
  clip->advanceTime(0.15);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(clip->texture(), f[0]);
  clip->advanceTime(0.1);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_EQ(clip->texture(), f[1]);
  // The total is now 0.35 s and the loop lasts 0.3 s. COMPLETE is sent at the wrap even though the
  // clip plays on.
  clip->advanceTime(0.1);  // wraps
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_EQ(completes, 1);
}

TEST(MovieClip, FpsChangeWhilePlayingKeepsFrame) {
  auto clip = std::make_shared<MovieClip>(frames(4), 10);
  clip->advanceTime(0.25);  // half into frame 2
  EXPECT_EQ(clip->currentFrame(), 2);
  // Progress is kept as a share of the frame: half of 0.05 s is left, so 0.02 s stays in frame 2
  // and 0.03 s passes it.
  clip->setFps(20);
  EXPECT_EQ(clip->currentFrame(), 2);
  clip->advanceTime(0.02);  // 0.025 s are left of frame 2 at 20 fps
  EXPECT_EQ(clip->currentFrame(), 2);
  clip->advanceTime(0.01);
  EXPECT_EQ(clip->currentFrame(), 3);
}

TEST(MovieClip, OneShotStopsOnLastFrameAndStopResets) {
  auto clip = std::make_shared<MovieClip>(frames(3), 10);
  clip->setLoop(false);
  int completes = 0;
  clip->addEventListener(DisplayEvents::COMPLETE, [&](Event&) { completes++; });
  clip->advanceTime(1.0);
  // The clip has already ended, so more time must not send COMPLETE again.
  clip->advanceTime(1.0);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_TRUE(clip->isComplete());
  EXPECT_EQ(completes, 1);
  clip->stop();
  EXPECT_EQ(clip->currentFrame(), 0);
  clip->advanceTime(0.5);
  EXPECT_EQ(clip->currentFrame(), 0);  // stopped
  clip->play();
  clip->advanceTime(0.1);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(AnimationClock, JoinLeaveDuringAdvanceAndOnDestruction) {
  AnimationClock clock;
  auto a = std::make_shared<MovieClip>(frames(4), 10);
  auto b = std::make_shared<MovieClip>(frames(4), 10);
  auto late = std::make_shared<MovieClip>(frames(4), 10);
  clock.add(a.get());
  clock.add(b.get());
  // When a completes its first loop it drops b and brings in late.
  a->addEventListener(DisplayEvents::COMPLETE, [&](Event&) {
    clock.remove(b.get());
    clock.add(late.get());
  });
  // a passes its loop end at 0.4 s and runs its listener during this pass. It was added before b,
  // so b is removed while still waiting.
  clock.advanceTime(0.45);
  EXPECT_EQ(a->currentFrame(), 0);
  EXPECT_EQ(late->currentFrame(), 0);  // joined during the pass: not advanced yet
  clock.advanceTime(0.1);
  EXPECT_EQ(late->currentFrame(), 1);
  EXPECT_EQ(b->currentFrame(), 0);  // removed before its turn came
  EXPECT_EQ(clock.size(), 2);
  // The clock was given plain pointers and does not keep clips alive, so a clip has to take itself
  // off when it is destroyed.
  a.reset();  // destruction leaves the clock
  EXPECT_EQ(clock.size(), 1);
  clock.advanceTime(0.1);
  EXPECT_EQ(late->currentFrame(), 2);
}
