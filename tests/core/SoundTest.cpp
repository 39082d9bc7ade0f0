/*
 * Exercises the sound context: loading, cross-fades, the music setting, device mute and the move
 * to the background, plus the volume and fade rules of a single sound. The sound system runs
 * silently by the virtual clock, so time.advance brings a fade or a playing position to an exact
 * point. The fixture writes dummy files to a temporary folder and has them loaded before a test
 * begins; tests then read the volume from a sound's last channel.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "TestSupport.h"
#include "chimebox/MBG.h"
#include "chimebox/MSound.h"
#include "core/platform/ApplicationEvents.h"
#include "platform/app/Pollers.h"
#include "platform/files/Files.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "sfx/SoundContext.h"

using testsupport::TempFolder;

namespace {

struct SoundTest : ::testing::Test {
  VirtualTime time;
  TempFolder app;
  // Read while the members are built, before the constructor changes the folder, so the destructor
  // can put it back.
  std::filesystem::path oldFolder = platform::Files::applicationFolder();
  SoundTest() {
    platform::SoundSystem::instance().init(false);  // silent: runs by the clock
    std::size_t n = 0;
    const SoundContext::SoundFile* files = SoundContext::files(n);
    for (std::size_t i = 0; i < n; ++i) {
      // "GOOD" gets no file on purpose, to show that loading finishes without it.
      if (std::string(files[i].id) != "GOOD") app.write(files[i].file, "sound bytes");
    }
    platform::Files::setApplicationFolder(app.path());
    SoundContext::init();
    bool finished = false;
    ctx().loadSounds([&] { finished = true; });
    // Loading goes forward through the pollers. The limit of 100 rounds turns a load that never
    // ends into a failed check instead of a hang.
    for (int i = 0; i < 100 && !finished; ++i) platform::runPollers();
    EXPECT_TRUE(finished);
  }
  ~SoundTest() override {
    SoundContext::destroyForTests();
    platform::Files::setApplicationFolder(oldFolder);
  }
  SoundContext& ctx() { return *SoundContext::Instance(); }
  // Gives -1 when the sound is missing, was never played or has stopped, which keeps these apart
  // from a playing channel at volume 0.
  double channelVolume(const char* id) {
    auto s = ctx().sound(id);
    return s && s->lastChannel() && s->lastChannel()->isPlaying() ? s->lastChannel()->volume() : -1;
  }
};

TEST_F(SoundTest, AMissingFileIsLeftOutAndTheRestLoadWithTheirVolumes) {
  std::size_t n = 0;
  SoundContext::files(n);
  EXPECT_EQ(n, 26u);
  EXPECT_EQ(ctx().sound("GOOD"), nullptr);
  ASSERT_NE(ctx().sound("THEME3"), nullptr);
  EXPECT_DOUBLE_EQ(ctx().sound("THEME3")->targetVolume(), 0.5);
  EXPECT_DOUBLE_EQ(ctx().sound("STAR9")->targetVolume(), 0.2);
  EXPECT_EQ(ctx().sound("THEME3")->loops(), -1);  // the theme loops until something else plays
  EXPECT_EQ(ctx().sound("BUTTON_TAP")->loops(), 0);
  ctx().playSound("GOOD");  // nothing, no error
}

TEST_F(SoundTest, MusicCrossFades) {
  ctx().playMusic("THEME3");
  time.advance(160);
  // The fade rises by 0.2 in 160 ms, so the target of 0.5 is reached after 400 ms.
  EXPECT_NEAR(channelVolume("THEME3"), 0.2, 1e-9);
  time.advance(400);
  EXPECT_NEAR(channelVolume("THEME3"), 0.5, 1e-9);
  ctx().playMusic("RACINGTHEME2");
  time.advance(160);
  // Both fades run at the same rate: the old music falls from 0.5 to 0.3 while the new one climbs
  // to 0.2. After 240 ms more, 400 in all, the old one is at 0.
  EXPECT_NEAR(channelVolume("THEME3"), 0.3, 1e-9);
  EXPECT_NEAR(channelVolume("RACINGTHEME2"), 0.2, 1e-9);
  time.advance(240);
  EXPECT_EQ(channelVolume("THEME3"), -1);  // faded out and stopped
  EXPECT_EQ(*ctx().musicPlaying(), "RACINGTHEME2");
}

TEST_F(SoundTest, SameMusicIsNotRestartedButIsAfterAStop) {
  ctx().playMusic("THEME3");
  time.advance(1000);
  auto channel = ctx().sound("THEME3")->lastChannel();
  ctx().playMusic("THEME3");
  EXPECT_EQ(ctx().sound("THEME3")->lastChannel(), channel);
  ctx().stopMusic();
  time.advance(1000);
  EXPECT_FALSE(ctx().musicPlaying().has_value());
  // Stopping clears what is playing but keeps the last music, which later calls can fall back on.
  EXPECT_EQ(*ctx().lastMusic(), "THEME3");
  ctx().playMusic("THEME3");
  // A new channel near position 0 shows a fresh start and not a resumed one.
  EXPECT_NE(ctx().sound("THEME3")->lastChannel(), channel);
  EXPECT_LT(ctx().sound("THEME3")->lastChannel()->positionMs(), 1);
}

TEST_F(SoundTest, MusicSettingOffSilencesEffectsAndOnPlaysTheLastMusic) {
  ctx().playMusic("THEME3");
  time.advance(1000);
  ctx().toggleMusic(false);
  time.advance(1000);
  EXPECT_EQ(channelVolume("THEME3"), -1);
  ctx().playSound("BUTTON_TAP");
  EXPECT_EQ(ctx().sound("BUTTON_TAP")->lastChannel(), nullptr);
  ctx().playMusic("RACINGTHEME1");  // muted: nothing, nothing remembered
  EXPECT_EQ(*ctx().lastMusic(), "THEME3");
  // Turning the setting on starts the last music by itself, unlike the end of a device mute.
  ctx().toggleMusic(true);
  time.advance(1000);
  EXPECT_NEAR(channelVolume("THEME3"), 0.5, 1e-9);
}

TEST_F(SoundTest, DeviceMuteStopsMusicAndUnmuteLeavesItOffUntilAsked) {
  ctx().playMusic("THEME3");
  time.advance(1000);
  ctx().setDeviceMute(true);
  time.advance(1000);
  EXPECT_EQ(channelVolume("THEME3"), -1);
  ctx().playSound("COINS");
  EXPECT_EQ(ctx().sound("COINS")->lastChannel(), nullptr);
  ctx().setDeviceMute(false);
  ctx().playSound("COINS");
  EXPECT_NE(ctx().sound("COINS")->lastChannel(), nullptr);
  EXPECT_EQ(channelVolume("THEME3"), -1);
  // Without an id the last music is taken, here "THEME3".
  ctx().playMusic();
  time.advance(1000);
  EXPECT_NEAR(channelVolume("THEME3"), 0.5, 1e-9);
}

TEST_F(SoundTest, BackgroundStopsMusicAndForegroundPlaysItAgainOnceSettingsExist) {
  ctx().playMusic("THEME3");
  time.advance(1000);
  ApplicationEvents::Instance().dispatchEventWith(ApplicationEvents::DEACTIVATE);
  time.advance(1000);
  EXPECT_EQ(channelVolume("THEME3"), -1);
  ApplicationEvents::Instance().dispatchEventWith(ApplicationEvents::ACTIVATE);  // no settings model yet
  EXPECT_EQ(channelVolume("THEME3"), -1);
}

TEST_F(SoundTest, VolumeRoundingAndFadeEdges) {
  MSound s(platform::Sound::load((app.path() / "sfx/coins.mp3").string()));
  EXPECT_EQ(s.stop(), 0);  // never played
  s.setVolume(0.123);
  // Volumes are rounded to two decimals, 0.123 to 0.12; a negative one is ignored and the old
  // target stays.
  EXPECT_DOUBLE_EQ(s.targetVolume(), 0.12);
  s.setVolume(-1);
  EXPECT_DOUBLE_EQ(s.targetVolume(), 0.12);
  s.fadeIn();
  s.fadeOut();  // current volume 0: nothing; the fade-in goes on
  EXPECT_TRUE(s.fading());
  EXPECT_TRUE(s.lastChannel()->isPlaying());
  s.fadeIn();
  // Long before the fade-in could end, so the next call meets a running fade.
  time.advance(40);
  s.setVolume(0.8);  // while fading: the playing volume changes at once
  EXPECT_DOUBLE_EQ(s.lastChannel()->volume(), 0.8);
}

}  // namespace
