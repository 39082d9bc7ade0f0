/*
 * Opens and closes the audio device and turns ended sounds into completion callbacks. The mixer's
 * audio thread only adds channel numbers to gFinished; poll takes them, finds their SoundChannel
 * in byMix, adds channels without output whose clock has run out, and then runs the callbacks. The
 * playing list keeps a channel alive until it ends or is stopped, while byMix holds just those
 * with a mixer channel. gFinishedMutex guards gFinished alone; the other lists have no lock, so
 * they must stay on one thread.
 */
#include "platform/sound/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/app/Pollers.h"
#include "platform/events/Guard.h"
#include "platform/log/Log.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystemImpl.h"

namespace platform {

int gOpenAudioSession = 0;

namespace {
// The mixer reports finished channels from its audio thread through a plain
// function; they wait here for the next poll.
std::mutex gFinishedMutex;
std::vector<int> gFinished;

// Halting a channel also calls this, on the halting thread, so gFinishedMutex must never be held
// across a mixer call.
void SDLCALL channelFinished(int channel) {
  std::lock_guard<std::mutex> lock(gFinishedMutex);
  gFinished.push_back(channel);
}
}  // namespace

void SoundSystem::Impl::forgetFinished(int mixChannel) {
  std::lock_guard<std::mutex> lock(gFinishedMutex);
  gFinished.erase(std::remove(gFinished.begin(), gFinished.end(), mixChannel), gFinished.end());
}

void SoundSystem::Impl::bind(int mixChannel, const std::shared_ptr<SoundChannel>& ch) {
  // The mixer reuses a channel only after it finished: whatever was bound to
  // it ended, even if its report is still on the way.
  auto it = byMix.find(mixChannel);
  if (it != byMix.end()) {
    std::shared_ptr<SoundChannel> old = it->second;
    byMix.erase(it);
    old->_mixChannel = -1;
    ended.push_back(old);
  }
  // A report left from the previous sound would make poll end the new one.
  forgetFinished(mixChannel);
  byMix[mixChannel] = ch;
}

// Picks the lowest priority first and then the earliest start. For priority 2, with a priority 1
// sound started at 100 and priority 0 sounds started at 300 and 400, the one from 300 yields.
// Equal priorities above 0 do not yield to each other.
int SoundSystem::Impl::freeChannelFor(int priority) {
  std::shared_ptr<SoundChannel> yielding;
  int mix = -1;
  for (const auto& [m, ch] : byMix) {
    const bool gives = ch->_priority < priority || (priority == 0 && ch->_priority == 0);
    if (!gives) continue;
    if (!yielding || ch->_priority < yielding->_priority ||
        (ch->_priority == yielding->_priority && ch->_startedAt < yielding->_startedAt)) {
      yielding = ch;
      mix = m;
    }
  }
  if (!yielding) return -1;
  Mix_HaltChannel(mix);
  unbind(*yielding);
  yielding->release();  // its samples' view goes; the clock carries it to its end
  return mix;
}

// Erasing the map entry drops one owner, so the caller must keep ch alive through another.
void SoundSystem::Impl::unbind(SoundChannel& ch) {
  if (ch._mixChannel < 0) return;
  byMix.erase(ch._mixChannel);
  forgetFinished(ch._mixChannel);
  ch._mixChannel = -1;
}

void SoundSystem::Impl::removePlaying(const SoundChannel* ch) {
  playing.erase(std::remove_if(playing.begin(), playing.end(),
                               [ch](const std::shared_ptr<SoundChannel>& p) { return p.get() == ch; }),
                playing.end());
}

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. Muting changes only this result, not the
// volume the channel remembers.
int SoundSystem::Impl::mixVolume(double volume) const {
  if (muted) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

SoundSystem& SoundSystem::instance() {
  static SoundSystem system;
  return system;
}

SoundSystem::SoundSystem() : _impl(std::make_unique<Impl>()) {}
SoundSystem::~SoundSystem() = default;

bool SoundSystem::init(bool allowDevice) {
  Impl& im = *_impl;
  if (im.initialised) return !im.silent;
  im.initialised = true;
  // Set before the device is tried, so that every early return below leaves a working silent
  // system.
  im.silent = true;
  if (im.poller == 0) im.poller = registerPoller([this] { poll(); });
  if (!allowDevice) {
    logLine(LogLevel::Info, "sound: running silent (audio device not used)");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(LogLevel::Info, std::string("sound: no audio device, running silent: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logLine(LogLevel::Info, std::string("sound: no audio device, running silent: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  // The device may differ from what was requested, and byte offsets and lengths depend on the
  // actual values.
  Mix_QuerySpec(&im.frequency, &format, &im.outputChannels);
  im.bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
  Mix_AllocateChannels(MIXER_CHANNELS);
  Mix_ChannelFinished(&channelFinished);
  im.silent = false;
  // A new number for each opening keeps chunks of a closed device from reaching the mixer again.
  im.session++;
  gOpenAudioSession = im.session;
  return true;
}

void SoundSystem::shutdown() {
  Impl& im = *_impl;
  if (!im.initialised) return;
  {
    // The channels (and through them their sounds) go while the device is
    // still open, so that the mixer frees their samples.
    std::vector<std::shared_ptr<SoundChannel>> all = im.playing;
    // Walks a copy, because stop removes the channel from playing.
    for (auto& ch : all) ch->stop();
  }
  im.ended.clear();
  im.deliveries.clear();
  if (!im.silent) {
    // From here on, sounds still held elsewhere free their memory without the mixer.
    gOpenAudioSession = 0;
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  {
    std::lock_guard<std::mutex> lock(gFinishedMutex);
    // Cleared after the mixer's callback is gone, so no old channel number reaches the next
    // session.
    gFinished.clear();
  }
  im.initialised = false;
  im.silent = true;
}

bool SoundSystem::isInitialised() const { return _impl->initialised; }
bool SoundSystem::isSilent() const { return _impl->silent; }

void SoundSystem::setMuted(bool muted) {
  _impl->muted = muted;
  for (auto& ch : _impl->playing) ch->applyVolume();
}
bool SoundSystem::isMuted() const { return _impl->muted; }

void SoundSystem::setAmbientMode(bool ambient) {
  if (ambient != _impl->ambient) {
    logLine(LogLevel::Info,
            std::string("sound: ambient mode ") + (ambient ? "on" : "off") + " (no silent switch on this device)");
  }
  _impl->ambient = ambient;
}
bool SoundSystem::isAmbientMode() const { return _impl->ambient; }

std::size_t SoundSystem::playingCount() const { return _impl->playing.size(); }

void SoundSystem::poll() {
  Impl& im = *_impl;
  std::vector<int> finished;
  {
    std::lock_guard<std::mutex> lock(gFinishedMutex);
    finished.swap(gFinished);
  }
  for (int mix : finished) {
    auto it = im.byMix.find(mix);
    if (it == im.byMix.end()) continue;
    std::shared_ptr<SoundChannel> ch = it->second;
    im.byMix.erase(it);
    ch->_mixChannel = -1;
    im.ended.push_back(ch);
  }
  for (auto& ch : im.playing) {
    // A channel with mixer output waits for the mixer's report, even when the clock says it is
    // over. The search keeps a channel from being listed twice.
    if (ch->_mixChannel < 0 && ch->endedByClock() &&
        std::find(im.ended.begin(), im.ended.end(), ch) == im.ended.end()) {
      im.ended.push_back(ch);
    }
  }
  // Callbacks may play or stop sounds (which edits these lists): take them out first.
  std::vector<std::shared_ptr<SoundChannel>> ended;
  ended.swap(im.ended);
  std::vector<std::function<void()>> deliveries;
  deliveries.swap(im.deliveries);
  for (auto& ch : ended) {
    if (!ch->_playing) continue;
    ch->_stoppedPos = ch->positionMs();
    // The mixer may report slightly before the clock gets there; a finished sound stands at its
    // full length.
    if (ch->_sound && ch->_sound->_lengthKnown) ch->_stoppedPos = ch->_sound->_lengthMs;
    ch->_playing = false;
    ch->release();
    im.removePlaying(ch.get());
  }
  for (auto& d : deliveries) guarded("sound load", d);
  for (auto& ch : ended) {
    // A copy, so that a callback which replaces onComplete does not destroy the function while it
    // runs.
    auto fn = ch->onComplete;
    if (fn) guarded("sound complete", fn);
  }
}

}  // namespace platform
