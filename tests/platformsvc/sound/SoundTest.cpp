/*
 * Tests sound loading, playback and channel sharing with WAVE files generated on the spot. The
 * silent tests run on a virtual clock: advance moves the time and runs the pollers, which deliver
 * load results and completions, so positions can be worked out exactly. The device tests use SDL's
 * dummy driver and real time, and are skipped if it will not open. SoundSystem is a single shared
 * object, so these tests shut it down before init and again at the end, and take off their log
 * sink.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/sound/Sound.h"
#include "platform/sound/WavLength.h"
#include "platform/time/Clock.h"
#include "support/Pump.h"
#include "support/TempFolder.h"

using testsupport::pumpPollersFor;
using testsupport::pumpPollersUntil;

using testsupport::TempFolder;

using platform::Clock;
using platform::Sound;
using platform::SoundLoadResult;
using platform::SoundSystem;

namespace {

// WAVE numbers are stored low byte first: 0x1234 is written as 34 12.
void put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAVE file of ms milliseconds of a quiet square wave.
std::string wavBytes(int ms, int rate = 22050, int channels = 1) {
  // 500 ms at 22050 Hz gives 11025 frames, or 22050 bytes in mono. The product must fit 32 bits,
  // which at this rate holds up to about 194 s.
  std::uint32_t frames = static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(ms) / 1000u;
  std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2u;
  std::string s = "RIFF";
  // The RIFF size leaves out the first 8 bytes of the file, so the 44-byte header adds 36.
  put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  // The format chunk has 16 bytes: format 1 for PCM, channels, sample rate, bytes per second,
  // bytes per frame and bits per sample.
  put32(s, 16);
  put16(s, 1);
  put16(s, static_cast<std::uint16_t>(channels));
  put32(s, static_cast<std::uint32_t>(rate));
  put32(s, static_cast<std::uint32_t>(rate * channels * 2));
  put16(s, static_cast<std::uint16_t>(channels * 2));
  put16(s, 16);
  s += "data";
  put32(s, dataBytes);
  for (std::uint32_t f = 0; f < frames * static_cast<std::uint32_t>(channels); ++f) {
    // The sign flips after 50 samples. The index counts single samples, so in stereo that is 25
    // frames.
    put16(s, static_cast<std::uint16_t>((f / 50) % 2 ? 800 : -800));
  }
  return s;
}

std::string writeWav(const TempFolder& tmp, const std::string& name, int ms) {
  std::string path = (tmp.path() / name).string();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is returned.
  std::ofstream(path, std::ios::binary) << wavBytes(ms);
  return path;
}

}  // namespace

TEST(WavLength, MeasuresHeadersAndRejectsOtherBytes) {
  EXPECT_NEAR(platform::wavLengthMs(wavBytes(500)), 500, 0.1);
  EXPECT_NEAR(platform::wavLengthMs(wavBytes(250, 44100, 2)), 250, 0.1);
  // A negative length means the bytes are not a WAVE file that can be measured; empty input counts
  // as such.
  EXPECT_LT(platform::wavLengthMs("ID3\x03 not a wave"), 0);
  EXPECT_LT(platform::wavLengthMs(""), 0);
  std::string cut = wavBytes(500).substr(0, 44 + 22050);  // half the samples
  EXPECT_NEAR(platform::wavLengthMs(cut), 500, 0.1);      // 22050 bytes of 16-bit mono at 22050 Hz
}

// Silent mode on virtual time: positions and completions follow the clock.
class SilentSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtualTime(true);
    // Installed before init so that the line init logs is captured.
    platform::setLogSink([this](platform::LogLevel, std::string_view line) { logged.emplace_back(line); });
    // An earlier test may have left the shared system running, so it is stopped before the silent
    // start.
    SoundSystem::instance().shutdown();
    SoundSystem::instance().init(false);
  }
  void TearDown() override {
    SoundSystem::instance().shutdown();
    // The sink captures this fixture and must be gone before the fixture is destroyed.
    platform::setLogSink({});
    Clock::useVirtualTime(false);
  }
  // Completions come from the pollers, so moving the clock alone would change positions without
  // calling any handler.
  void advance(double ms) {
    Clock::advance(ms);
    platform::runPollers();
  }
  TempFolder tmp;
  std::vector<std::string> logged;
};

TEST_F(SilentSoundTest, InitLogsOneLineAndReportsSilent) {
  EXPECT_TRUE(SoundSystem::instance().isSilent());
  // The shutdown in SetUp also runs with the sink in place, so a count of one means that it logged
  // nothing.
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SilentSoundTest, LoadReportsThroughThePoller) {
  std::vector<SoundLoadResult> results;
  auto good = Sound::load(writeWav(tmp, "star_01.wav", 500), [&](const SoundLoadResult& r) { results.push_back(r); });
  auto bad =
      Sound::load((tmp.path() / "missing.mp3").string(), [&](const SoundLoadResult& r) { results.push_back(r); });
  // load hands back the object straight away, but its callback waits for the pollers. The results
  // then arrive in the order of the calls.
  EXPECT_TRUE(results.empty());
  platform::runPollers();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_FALSE(results[1].ok);
  EXPECT_NE(results[1].error.find("missing.mp3"), std::string::npos);
  EXPECT_TRUE(good->isLoaded());
  EXPECT_NEAR(good->lengthMs(), 500, 0.1);
  EXPECT_FALSE(bad->isLoaded());
}

TEST_F(SilentSoundTest, PlayFromAPositionAndStopReturnsWhereItWas) {
  auto sound = Sound::load(writeWav(tmp, "a.wav", 500));
  // The arguments are the start position in ms, the number of repeats and the volume.
  auto ch = sound->play(100, 0, 0.5);
  EXPECT_TRUE(ch->isPlaying());
  EXPECT_DOUBLE_EQ(ch->volume(), 0.5);
  advance(150);
  // 100 ms start plus 150 ms played.
  EXPECT_NEAR(ch->positionMs(), 250, 1e-6);
  ch->setVolume(0.2);
  EXPECT_DOUBLE_EQ(ch->volume(), 0.2);
  EXPECT_NEAR(ch->stop(), 250, 1e-6);
  EXPECT_FALSE(ch->isPlaying());
  bool completed = false;
  ch->onComplete = [&] { completed = true; };
  advance(1000);
  EXPECT_FALSE(completed);  // no completion after a stop
  // A stopped channel keeps its position however far the clock moves on.
  EXPECT_NEAR(ch->positionMs(), 250, 1e-6);
}

TEST_F(SilentSoundTest, LoopsRestartAtTheStartPositionThenComplete) {
  auto sound = Sound::load(writeWav(tmp, "a.wav", 500));
  int completes = 0;
  auto ch = sound->play(300, 2);  // three runs of 200 ms from 300 ms
  ch->onComplete = [&] { completes++; };
  // The first run takes 200 ms, which leaves 50 ms of the second: 300 + 50 = 350.
  advance(250);
  EXPECT_NEAR(ch->positionMs(), 350, 1e-6);
  // 590 ms in total: two runs take 400 and 190 remain, so the position is 300 + 190 = 490, 10 ms
  // before the end.
  advance(340);
  EXPECT_NEAR(ch->positionMs(), 490, 1e-6);
  EXPECT_EQ(completes, 0);
  advance(10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(ch->isPlaying());
  // After the last run the position stays at the end of the sound and does not jump back to the
  // start.
  EXPECT_NEAR(ch->positionMs(), 500, 1e-6);
  advance(1000);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(SoundSystem::instance().playingCount(), 0u);
}

TEST_F(SilentSoundTest, EndlessAndUnknownLengthChannelsRunUntilStopped) {
  std::string mp3 = (tmp.path() / "theme3.mp3").string();
  // The content is not real audio, so no length is known, and a channel playing it has no end at
  // which to complete even without repeats.
  std::ofstream(mp3, std::ios::binary) << "ID3 not decodable without a device";
  auto music = Sound::load(mp3);
  // No reference to the sound is kept here, so the channel has to play on without the caller
  // holding it.
  auto loop = Sound::load(writeWav(tmp, "a.wav", 500))->play(0, -1);
  auto theme = music->play(0, 0);
  bool completed = false;
  loop->onComplete = theme->onComplete = [&] { completed = true; };
  advance(10000);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_NEAR(theme->positionMs(), 10000, 1e-6);
  // 10000 ms is exactly 20 runs of 500 ms, and that boundary counts as position 0 of the next run,
  // not as 500.
  EXPECT_NEAR(loop->stop(), 0, 1e-6);  // 20 full runs
}

TEST_F(SilentSoundTest, CompletionMayStartTheNextSoundAndMuteKeepsTime) {
  auto sound = Sound::load(writeWav(tmp, "a.wav", 100));
  SoundSystem::instance().setMuted(true);
  EXPECT_TRUE(SoundSystem::instance().isMuted());
  std::shared_ptr<platform::SoundChannel> next;
  auto first = sound->play();
  // Starts a sound from inside the poller run that delivers the completion, so the system must
  // cope with a new channel appearing at that moment.
  first->onComplete = [&] { next = sound->play(); };
  advance(100);
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->isPlaying());
  advance(50);
  // The new channel counts from its own start at 100 ms, and muting does not hold up its time.
  EXPECT_NEAR(next->positionMs(), 50, 1e-6);
  SoundSystem::instance().setMuted(false);
}

TEST_F(SilentSoundTest, FailedSoundPlaysNothingAndCompletesAtOnce) {
  auto bad = Sound::load((tmp.path() / "missing.wav").string());
  bool completed = false;
  auto ch = bad->play();
  // The handler is attached after play has returned, so the completion must wait for the pollers
  // or it would be missed.
  ch->onComplete = [&] { completed = true; };
  advance(1);
  EXPECT_TRUE(completed);
}

// With SDL's dummy driver the mixer really runs: completion comes from it.
TEST(DeviceSoundTest, DummyDriverPlaysToTheEnd) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SoundSystem& sys = SoundSystem::instance();
  // Shut down first so that init opens the audio device anew and picks up the driver set above.
  sys.shutdown();
  if (!sys.init()) GTEST_SKIP() << "no dummy audio driver";
  TempFolder tmp;
  std::vector<SoundLoadResult> results;
  auto sound = Sound::load(writeWav(tmp, "a.wav", 200), [&](const SoundLoadResult& r) { results.push_back(r); });
  auto bad = Sound::load((tmp.path() / "x.wav").string(), [&](const SoundLoadResult& r) { results.push_back(r); });
  platform::runPollers();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_FALSE(results[1].ok);
  EXPECT_NEAR(sound->lengthMs(), 200, 1);

  bool completed = false;
  // Two runs from 100 ms to the end at 200 ms, so about 200 ms of playing in all.
  auto ch = sound->play(100, 1, 0.3);
  ch->onComplete = [&] { completed = true; };
  auto stopped = sound->play();
  EXPECT_TRUE(pumpPollersUntil([&] { return completed; }, 3000));
  EXPECT_FALSE(ch->isPlaying());
  EXPECT_FALSE(stopped->isPlaying());  // ran to its end as well
  sys.shutdown();
  ::unsetenv("SDL_AUDIODRIVER");
}

// With every mixer channel busy a sound takes the channel of the oldest one
// below its priority, and the minor ones (priority 0) give way to each other;
// the sound that gave way runs on by the clock, unheard. Nothing here waits:
// the sounds last far longer than the test.
TEST(DeviceSoundTest, ABusyMixerGivesTheChannelOfTheOldestLesserSound) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SoundSystem& sys = SoundSystem::instance();
  sys.shutdown();
  if (!sys.init()) GTEST_SKIP() << "no dummy audio driver";
  std::vector<std::string> logged;
  platform::setLogSink([&](platform::LogLevel, std::string_view line) { logged.emplace_back(line); });
  TempFolder tmp;
  auto sound = Sound::load(writeWav(tmp, "long.wav", 20000));
  platform::runPollers();
  const int n = SoundSystem::MIXER_CHANNELS;

  std::vector<std::shared_ptr<platform::SoundChannel>> stars;
  // The last argument is the priority. The vector is in starting order, so stars[0] is the oldest.
  for (int i = 0; i < n; ++i) stars.push_back(sound->play(0, 0, 1, 0));
  for (const auto& s : stars) EXPECT_TRUE(s->audible());
  // A minor sound on a full mixer: the oldest minor one gives way.
  auto newestStar = sound->play(0, 0, 1, 0);
  EXPECT_TRUE(newestStar->audible());
  EXPECT_FALSE(stars[0]->audible());
  EXPECT_TRUE(stars[0]->isPlaying()) << "it runs on by the clock";
  // The finish: the next oldest star gives way.
  auto finish = sound->play(0, 0, 1, 1);
  EXPECT_TRUE(finish->audible());
  // stars[0] has already lost its channel, so stars[1] is now the oldest one that can give way.
  EXPECT_FALSE(stars[1]->audible());
  EXPECT_TRUE(stars[2]->audible());

  // Effects fill every channel: then a minor sound or an equal effect goes
  // unheard, and only the music takes the oldest effect's channel.
  std::vector<std::shared_ptr<platform::SoundChannel>> effects{finish};
  // finish counts as the first effect, so n - 1 more are started. They displace the n - 1 minor
  // sounds still holding channels: stars[2] onwards and newestStar.
  for (int i = 1; i < n; ++i) effects.push_back(sound->play(0, 0, 1, 1));
  for (const auto& e : effects) EXPECT_TRUE(e->audible());
  for (const auto& s : stars) EXPECT_FALSE(s->audible());
  // Cleared so that the count below covers just the two sounds that find no channel.
  logged.clear();
  EXPECT_FALSE(sound->play(0, 0, 1, 0)->audible());
  EXPECT_FALSE(sound->play(0, 0, 1, 1)->audible());
  EXPECT_EQ(logged.size(), 2u) << "each unheard sound is logged";
  // Priority 2 ranks above the effects, so it may take a channel from one of them; the -1 makes it
  // loop without end.
  auto music = sound->play(0, -1, 1, 2);
  EXPECT_TRUE(music->audible());
  EXPECT_FALSE(finish->audible()) << "the oldest effect gave way";

  // The sink writes to the local vector, so it is removed before that vector goes out of scope.
  platform::setLogSink({});
  sys.shutdown();
  ::unsetenv("SDL_AUDIODRIVER");
}
