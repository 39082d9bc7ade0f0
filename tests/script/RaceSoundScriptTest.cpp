// The sounds of a race as the mixer plays them: one race driven to its
// finish, headless on the frame clock (which runs the race far faster than
// its sounds play, so they pile up as in a shower of coin stars) with SDL's
// dummy audio driver, whose mixer really runs. The coin stars give way;
// the finish, the explosions and the music are never dropped.
#include <cstdlib>
#include <string>

#include "support/ScriptFixture.h"

using RaceSoundScript = ScriptFixture;

TEST_F(RaceSoundScript, AFinishAndAShowerOfStarsDropNoSoundThatMatters) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  startServer();
  const Run run = play("race.txt", std::string(INTO_THE_RACE_FROM_MAIN_MENU) +
                                       "drive 600000\n"
                                       "tap watchad.close 30000\n"
                                       "tap racefinished.continue 30000\n"
                                       "state MainState 20000\n"
                                       "quit\n");
  ASSERT_EQ(run.rc, 0) << run.log;
  if (has(run.log, "sound: no audio device")) GTEST_SKIP() << "no dummy audio driver";
  EXPECT_TRUE(has(run.log, "script: the race reached its finish after ")) << run.log;
  for (const char* sound : {"finish.mp3", "finish_short.mp3", "explosion_wistle.mp3", "theme2.mp3", "theme3.mp3",
                            "racing.mp3", "clap_pos.mp3", "clap_neg.mp3", "coins.mp3", "buttontap.mp3"})
    EXPECT_FALSE(has(run.log, std::string(sound) + "; playing without output")) << sound << " was dropped";
}
