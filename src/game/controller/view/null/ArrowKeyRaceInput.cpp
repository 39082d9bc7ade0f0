/*
 * Turns key events into two held flags, one for the left and one for the right arrow. A flag stays
 * set from key down to key up, and both can be set at once.
 */
#include "controller/view/null/ArrowKeyRaceInput.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/KeyboardEvent.h"

ArrowKeyRaceInput::ArrowKeyRaceInput(platform::EventDispatcher* keySource) : _source(keySource) {
  // Without a source no listener is added and the flags keep their initial values.
  if (!_source) return;
  _down = _source->addEventListener(platform::DisplayEvents::KEY_DOWN, [this](platform::Event& e) { onKey(e, true); });
  _up = _source->addEventListener(platform::DisplayEvents::KEY_UP, [this](platform::Event& e) { onKey(e, false); });
}

ArrowKeyRaceInput::~ArrowKeyRaceInput() {
  if (!_source) return;
  // The listeners capture this object, so they have to go before it does; the source must still
  // exist here.
  _source->removeEventListener(_down);
  _source->removeEventListener(_up);
}

void ArrowKeyRaceInput::onKey(platform::Event& e, bool down) {
  const auto* key = platform::KeyboardEvent::from(e);
  if (!key) return;
  if (key->keyCode == KEY_LEFT) _left = down;
  if (key->keyCode == KEY_RIGHT) _right = down;
}
