/*
 * Routes static calls to a single instance, whose playSound starts a sound through the virtual
 * playInternal that a subclass can replace.
 */
#include "chimebox/MSFX.h"

void MSFX::init() { _instance.reset(new MSFX()); }

void MSFX::play(const std::shared_ptr<IPlayable>& sound) {
  if (_instance) _instance->playSound(sound);
}

void MSFX::setMute(bool mute) {
  if (_instance) _instance->_mute = mute;
}

bool MSFX::toggleMute() {
  if (!_instance) return false;
  _instance->_mute = !_instance->_mute;
  return _instance->_mute;
}

void MSFX::cleanUp() {
  if (_instance) _instance->cleanUpInternal();
  _instance.reset();
}

void MSFX::playSound(const std::shared_ptr<IPlayable>& sound) {
  if (!sound) return;
  if (!_mute) playInternal(sound);
  // Remembered even while muted, and only after playInternal, so an override can still see the
  // previous sound.
  _lastSound = sound;
}

void MSFX::playInternal(const std::shared_ptr<IPlayable>& sound) { sound->play(); }
