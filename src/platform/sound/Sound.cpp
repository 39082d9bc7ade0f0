/*
 * Loads sounds and runs their channels on two tracks: a clock that every channel follows, and a
 * mixer channel when the device is open and one can be had. load decodes for the device, or in
 * silent mode only measures the file; play then makes a view into the decoded samples and
 * registers the channel in the shared SoundSystem::Impl, whose poll ends channels and delivers
 * load callbacks. Mixer memory belongs to one device session, so the Data destructor and release
 * compare sessions before choosing how to free it.
 */
#include "platform/sound/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/sound/SoundSystemImpl.h"
#include "platform/sound/WavLength.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {
// A chunk's memory once its device is closed (or SDL shut down at exit): the
// mixer must not be called any more, and no channel can play the chunk, so
// it is freed as the mixer would free it (the samples only when the chunk
// owns them).
void freeWithoutMixer(Mix_Chunk* chunk) {
  if (!chunk) return;
  if (chunk->allocated) SDL_free(chunk->abuf);
  SDL_free(chunk);
}
}  // namespace

struct Sound::Data {
  Mix_Chunk* chunk = nullptr;  // decoded for the device; null in silent mode
  int session = 0;
  ~Data() {
    if (!chunk) return;
    if (session == gOpenAudioSession) {
      Mix_FreeChunk(chunk);
    } else {
      freeWithoutMixer(chunk);
    }
  }
};

std::shared_ptr<Sound> Sound::load(const std::string& path, std::function<void(const SoundLoadResult&)> done) {
  SoundSystem& system = SoundSystem::instance();
  if (!system.isInitialised()) system.init();
  SoundSystem::Impl& im = *system._impl;

  std::shared_ptr<Sound> sound(new Sound());
  sound->_path = path;
  sound->_data = std::make_shared<Data>();
  SoundLoadResult result;

  if (!im.silent && !Files::exists(path)) {
    result.error = "cannot load sound " + path + ": no such file";
  } else if (!im.silent) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk) {
      sound->_data->chunk = chunk;
      sound->_data->session = im.session;
      // The chunk is already in the device's format, so bytes give time: at 44100 Hz, 2 channels
      // and 2 bytes a sample there are 176.4 bytes per ms, and 88200 bytes last 500 ms.
      sound->_lengthMs = chunk->alen / im.bytesPerMs();
      sound->_loaded = true;
      result.ok = true;
    } else {
      result.error = "cannot load sound " + path + ": " + Mix_GetError();
    }
  } else {
    TextResult bytes = Files::readText(path);
    if (bytes.ok) {
      double wav = wavLengthMs(bytes.text);
      // A file that cannot be measured still counts as loaded; its channels then run until
      // stopped.
      sound->_lengthKnown = wav >= 0;
      sound->_lengthMs = wav >= 0 ? wav : 0;
      sound->_loaded = true;
      result.ok = true;
    } else {
      result.error = "cannot load sound: " + bytes.error;
    }
  }
  if (!result.ok) logLine(LogLevel::Error, result.error);
  // Queued on failure too, and run by SoundSystem::poll; a shutdown before that poll drops it.
  if (done) im.deliveries.push_back([done, result] { done(result); });
  return sound;
}

Sound::~Sound() = default;

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume, int priority) {
  SoundSystem& system = SoundSystem::instance();
  if (!system.isInitialised()) system.init();
  SoundSystem::Impl& im = *system._impl;

  std::shared_ptr<SoundChannel> ch(new SoundChannel());
  // The channel shares ownership of the sound, since its view points into samples that the sound
  // frees.
  ch->_sound = shared_from_this();
  ch->_startMs = std::max(0.0, startMs);
  ch->_loops = loops;
  ch->_volume = std::clamp(volume, 0.0, 1.0);
  ch->_priority = priority;
  ch->_startedAt = Clock::counterMs();
  ch->_playing = true;
  im.playing.push_back(ch);

  Mix_Chunk* full = _data ? _data->chunk : nullptr;
  if (full && !im.silent && _data->session == im.session) {
    // Start part-way by giving the mixer a view into the decoded samples.
    int frame = im.outputChannels * im.bytesPerSample;
    // Rounds down to a whole frame, as a cut inside one would split samples or swap channels. With
    // 4-byte frames at 176.4 bytes per ms, 10.01 ms is 1765.764 bytes, or 441 whole frames, so the
    // offset is 1764.
    auto offset = static_cast<Uint32>(std::floor(ch->_startMs * im.bytesPerMs() / frame)) * static_cast<Uint32>(frame);
    if (offset < full->alen) {
      Mix_Chunk* view = Mix_QuickLoad_RAW(full->abuf + offset, full->alen - offset);
      int mix = view ? Mix_PlayChannel(-1, view, loops < 0 ? -1 : loops) : -1;
      if (mix < 0 && view) {
        const int freed = im.freeChannelFor(priority);
        if (freed >= 0) mix = Mix_PlayChannel(freed, view, loops < 0 ? -1 : loops);
      }
      if (mix >= 0) {
        ch->_chunk = view;
        ch->_mixChannel = mix;
        im.bind(mix, ch);
        ch->applyVolume();
      } else {
        if (view) Mix_FreeChunk(view);
        logLine(LogLevel::Warning, "sound: no free mixer channel for " + _path + "; playing without output");
      }
    }
  }
  return ch;
}

SoundChannel::~SoundChannel() { release(); }

double SoundChannel::elapsedMs() const { return std::max(0.0, Clock::counterMs() - _startedAt); }

bool SoundChannel::endedByClock() const {
  if (!_sound) return true;
  if (!_sound->_lengthKnown) return false;  // runs until stopped
  if (_loops < 0) return false;
  double span = _sound->_lengthMs - _startMs;
  if (span <= 0) return true;
  // Length 1000, start 200 and 2 loops give a span of 800 played three times, so the end comes at
  // 2400 ms.
  return elapsedMs() >= span * (_loops + 1);
}

double SoundChannel::positionMs() const {
  if (!_playing) return _stoppedPos;
  double e = elapsedMs();
  if (!_sound || !_sound->_lengthKnown) return _startMs + e;
  double len = _sound->_lengthMs;
  double span = len - _startMs;
  if (span <= 0) return len;
  if (_loops >= 0 && e >= span * (_loops + 1)) return len;
  // For length 1000 and start 200, 1700 ms elapsed leave 100 after two spans of 800, so the
  // position is 300.
  return _startMs + std::fmod(e, span);
}

void SoundChannel::setVolume(double volume) {
  _volume = std::clamp(volume, 0.0, 1.0);
  applyVolume();
}

void SoundChannel::applyVolume() {
  if (_mixChannel >= 0) Mix_Volume(_mixChannel, SoundSystem::instance()._impl->mixVolume(_volume));
}

double SoundChannel::stop() {
  if (!_playing) return _stoppedPos;
  // Read before _playing goes false, since positionMs answers _stoppedPos from then on.
  _stoppedPos = positionMs();
  _playing = false;
  SoundSystem::Impl& im = *SoundSystem::instance()._impl;
  if (_mixChannel >= 0) {
    Mix_HaltChannel(_mixChannel);
    // Halting makes the mixer report the channel as finished; unbind removes that report so that
    // it cannot end a later sound on the same channel.
    im.unbind(*this);
  }
  release();
  im.removePlaying(this);  // may drop the last owner but the caller's
  return _stoppedPos;
}

void SoundChannel::release() {
  // stop, poll and the destructor can each get here for one channel; the null view makes the later
  // calls do nothing.
  if (!_chunk) return;
  bool deviceOpen = _sound && _sound->_data && _sound->_data->session == gOpenAudioSession;
  if (deviceOpen) {
    if (_mixChannel >= 0) Mix_HaltChannel(_mixChannel);
    Mix_FreeChunk(static_cast<Mix_Chunk*>(_chunk));
  } else {
    freeWithoutMixer(static_cast<Mix_Chunk*>(_chunk));  // a view: the samples are the sound's
  }
  _chunk = nullptr;
}

}  // namespace platform
