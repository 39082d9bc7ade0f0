/*
 * Switches between pieces of music on top of the MSFX base, which skips playInternal while muted
 * yet still remembers the sound. Unmuting can therefore start music that was requested during the
 * mute.
 */
#include "chimebox/MBG.h"

void MBG::init() { _instance.reset(new MBG()); }

void MBG::play(const std::shared_ptr<IPlayable>& sound) {
  if (_instance) _instance->playSound(sound);
}

void MBG::stop(const std::shared_ptr<IPlayable>& sound) {
  if (!_instance) return;
  if (sound) {
    sound->fadeOut();
  } else if (_instance->_lastSound) {
    _instance->_lastSound->fadeOut();
  }
}

void MBG::setMute(bool mute) {
  if (!_instance) return;
  _instance->_mute = mute;
  _instance->afterMute();
}

bool MBG::toggleMute() {
  if (!_instance) return false;
  _instance->_mute = !_instance->_mute;
  _instance->afterMute();
  return _instance->_mute;
}

void MBG::cleanUp() {
  if (_instance) _instance->cleanUpInternal();
  _instance.reset();
}

void MBG::playInternal(const std::shared_ptr<IPlayable>& sound) {
  // playSound updates _lastSound only after this call, so it still names the previous music here.
  // Playing the same sound again skips the fade-out and restarts it through fadeIn.
  if (_lastSound && _lastSound != sound) _lastSound->fadeOut();
  sound->fadeIn();
}

void MBG::afterMute() {
  if (!_lastSound) return;
  if (_mute) {
    _lastSound->stop();
  } else {
    _lastSound->fadeIn();
  }
}
