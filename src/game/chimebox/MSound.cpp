/*
 * Plays a platform sound on a channel and fades it by timer ticks. play and fadeIn open a new
 * channel and keep it in _lastChannel, the one that later volume changes, fades and stop act on.
 * _volume is the target, while _currentVolume is the level given to the channel and moves during a
 * fade.
 */
#include "chimebox/MSound.h"

#include <cmath>

#include "platform/sound/Sound.h"
#include "platform/time/Timer.h"

MSound::MSound(std::shared_ptr<platform::Sound> sound, int loops, double volume)
    : _sound(std::move(sound)), _loops(loops) {
  _volume = _currentVolume = volume;
}

MSound::~MSound() { stopFade(); }

void MSound::setVolume(double value) {
  if (value == _volume || value < 0) return;
  // For example 0.456 gives floor(46.1) = 46 and so 0.46.
  _volume = _currentVolume = std::floor(value * 100 + 0.5) / 100;
  applyVolume();
}

void MSound::applyVolume() {
  if (_lastChannel && _lastChannel->isPlaying()) _lastChannel->setVolume(_currentVolume);
}

bool MSound::fading() const { return _fade && _fade->running(); }

void MSound::stopFade() {
  if (_fade) _fade->stop();
}

std::shared_ptr<platform::SoundChannel> MSound::play(double position) {
  stopFade();
  if (!_sound) return nullptr;
  // A finished fade-out leaves the current volume at 0, so it must return to the target here.
  _currentVolume = _volume;
  _lastChannel = _sound->play(std::isnan(position) ? _startTime : position, _loops, _currentVolume, _priority);
  return _lastChannel;
}

void MSound::fadeIn() {
  stopFade();
  if (!_sound) return;
  _currentVolume = 0;
  // Unlike play, which lets an earlier channel run on, a fade-in ends it first.
  if (_lastChannel) _lastChannel->stop();
  _lastChannel = _sound->play(_startTime, _loops, 0, _priority);
  startFade(true);
}

void MSound::fadeOut() {
  if (_currentVolume == 0) return;
  stopFade();
  startFade(false);
}

void MSound::startFade(bool rising) {
  if (!_fade) _fade = std::make_unique<platform::Timer>(FADE_INTERVAL_MS, FADE_MAX_TICKS);
  _fade->onTick = [this, rising] {
    if (rising) {
      _currentVolume += FADE_STEP;
      // A target of 1 is reached after 20 ticks, or 800 ms; a target of 0.12 goes 0.05, 0.10 and
      // is then capped at 0.12.
      if (_currentVolume >= _volume - 1e-9) {  // steps of 0.05 carry floating error
        _currentVolume = _volume;
        _fade->stop();
      }
      applyVolume();
    } else {
      _currentVolume -= FADE_STEP;
      if (_currentVolume <= 1e-9) {
        _currentVolume = 0;
        applyVolume();
        stop();
        return;
      }
      applyVolume();
    }
  };
  _fade->start();
}

double MSound::stop() {
  stopFade();
  if (!_lastChannel) return 0;
  return _lastChannel->stop();
}

void MSound::cleanUp() {
  stopFade();
  _fade.reset();
  _sound.reset();
  _lastChannel.reset();
}
