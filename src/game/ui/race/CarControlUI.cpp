/*
 * Turns touches and arrow keys into the three flags the race reads. The stage listeners record
 * which touch holds which side and which keys are down; decide(), run by the timer, derives the
 * flags and the markers from that record. The key handler also sets its flag at once, ahead of the
 * next decision. Timer and listeners capture this, so dispose() has to stop them before the object
 * goes, and the stage must still exist then.
 */
#include "ui/race/CarControlUI.h"

#include "core/utils/STimer.h"
#include "model/car/CarDefinition.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TouchEvent.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

CarControlUI* CarControlUI::create(std::shared_ptr<CarDefinition> def, platform::DisplayObjectContainer* layer,
                                   platform::DisplayObject* stage, double windowWidth, double windowHeight) {
  // With an instance in place, def, stage and the window size are ignored; only the layer still
  // counts.
  if (!_instance) _instance.reset(new CarControlUI(std::move(def), layer, stage, windowWidth, windowHeight));
  // Moves the markers of an existing instance when the caller brings another layer.
  if (layer && _instance->_panel && _instance->_panel->parent() != layer) layer->addChild(_instance->_panel);
  return _instance.get();
}

void CarControlUI::close() {
  if (!_instance) return;
  // Moved out first, so Instance() is already null while dispose() runs. The object dies at the
  // end of this function, and its destructor's second dispose() returns at once.
  auto instance = std::move(_instance);
  instance->dispose();
}

CarControlUI::CarControlUI(std::shared_ptr<CarDefinition> def, platform::DisplayObjectContainer* layer,
                           platform::DisplayObject* stage, double windowWidth, double windowHeight)
    : _jetpack(def && def->hasjetpack()), _windowWidth(windowWidth), _windowHeight(windowHeight), _stage(stage) {
  _panel = std::make_shared<KPanel>(windowWidth, windowHeight);
  // The markers and their panel must not catch touches meant for what lies under them.
  _panel->setTouchable(false);
  if (TextureProvider* tp = TextureProvider::Instance()) {
    _gas = tp->getImage(AtlasID::RACING, "tapaccellerate");
    _brake = tp->getImage(AtlasID::RACING, "tapbreak");
    // Both markers take the scale worked out from the gas picture.
    const float scale = static_cast<float>(_gas->scaleX() * DEFAULT_AREA_SCALE);
    for (auto& m : {_gas, _brake}) {
      m->setPivotX(m->localBounds().width / 2);
      m->setPivotY(m->localBounds().height / 2);
      m->setScale(scale);
      m->setTouchable(false);
      m->setVisible(false);
      _panel->addChild(m);
    }
    // The pivots are centred, so a marker in its corner shows only the quarter that lies inside
    // the window.
    _gas->setPosition(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    _brake->setPosition(0, static_cast<float>(windowHeight));
  }
  if (layer) layer->addChild(_panel);
  if (_stage) {
    _touchListener =
        _stage->addEventListener(platform::DisplayEvents::TOUCH, [this](platform::Event& e) { onTouch(e); });
    _keyDownListener =
        _stage->addEventListener(platform::DisplayEvents::KEY_DOWN, [this](platform::Event& e) { onKey(e, true); });
    _keyUpListener =
        _stage->addEventListener(platform::DisplayEvents::KEY_UP, [this](platform::Event& e) { onKey(e, false); });
  }
  _timer = std::make_unique<STimer>(DECISION_INTERVAL_MS, [this](const std::any&) { decide(); });
  _timer->start();
}

CarControlUI::~CarControlUI() { dispose(); }

void CarControlUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::from(e);
  if (!te) return;
  for (const platform::Touch& t : te->touches) {
    if (t.phase == platform::TouchPhase::Began) {
      // Guards against a repeated Began, which would otherwise move the marker or, past the
      // middle, give one finger both sides.
      if (_gasTouch == t.id || _brakeTouch == t.id) continue;  // heard once already
      // The start point alone picks the side: in a window 1000 wide, 499 brakes and 500
      // accelerates, and sliding across changes nothing. A second finger on a side takes it over,
      // and lifting the first then has no effect because its id no longer matches.
      if (t.globalX < 0.5 * _windowWidth) {
        _brakeTouch = t.id;
        if (_brake) _brake->setPosition(t.globalX, t.globalY);
      } else {
        _gasTouch = t.id;
        if (_gas) _gas->setPosition(t.globalX, t.globalY);
      }
    } else if (t.phase == platform::TouchPhase::Ended) {
      if (_gasTouch == t.id) _gasTouch.reset();
      if (_brakeTouch == t.id) _brakeTouch.reset();
    }
  }
}

void CarControlUI::onKey(platform::Event& e, bool down) {
  const auto* k = platform::KeyboardEvent::from(e);
  if (!k) return;
  if (k->keyCode == platform::KeyCode::LEFT) {
    // The key state is kept apart from _braking because decide() recomputes the flags from the
    // touches each time; without it a held key would last only until the next tick.
    _leftKey = down;
    _braking = down;
  } else if (k->keyCode == platform::KeyCode::RIGHT) {
    _rightKey = down;
    _accelerating = down;
  }
}

void CarControlUI::decide() {
  // Without a jetpack two thumbs fall through to the next branch, so the brake wins over the gas.
  if (_jetpack && _brakeTouch && _gasTouch) {
    _special = true;
    _braking = _accelerating = false;
  } else if (_brakeTouch) {
    _braking = true;
    _special = _accelerating = false;
  } else if (_gasTouch) {
    _accelerating = true;
    _special = _braking = false;
  } else {
    _accelerating = _braking = _special = false;
  }
  // Keys add to the touch result and clear nothing: both arrows together set both flags, and
  // _special stays as the thumbs left it.
  if (_leftKey) _braking = true;
  if (_rightKey) _accelerating = true;
  // A marker shown for an arrow key has no thumb under it: it stands in its
  // corner, not where the last touch of its side was (a tap on the loading
  // screen would otherwise leave it over the middle of the track).
  if (_rightKey && !_gasTouch && _gas)
    _gas->setPosition(static_cast<float>(_windowWidth), static_cast<float>(_windowHeight));
  if (_leftKey && !_brakeTouch && _brake) _brake->setPosition(0, static_cast<float>(_windowHeight));
  // The special ability clears both driving flags, yet both thumbs are down, so both markers show.
  if (_gas) _gas->setVisible(_accelerating || _special);
  if (_brake) _brake->setVisible(_braking || _special);
}

void CarControlUI::dispose() {
  if (_disposed) return;
  _disposed = true;
  if (_timer) _timer->dispose();
  if (_stage) {
    _stage->removeEventListener(_touchListener);
    _stage->removeEventListener(_keyDownListener);
    _stage->removeEventListener(_keyUpListener);
  }
  _stage = nullptr;
  if (_panel) {
    _panel->removeFromParent();
    _panel->dispose();
  }
  _panel.reset();
}
