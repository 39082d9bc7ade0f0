/*
 * Plays a timed sequence on two centred images. The unlit one fades in while a short delayed call
 * starts a timer; each tick then picks which of the two is visible, until the light-up value
 * passes its limit and the glow takes over. The delayed call and the timer both capture this, so
 * dispose() has to stop them before the images go.
 */
#include "ui/stateui/SplashScreenUI.h"

#include "context/LayerContext.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/animation/TweenProps.h"
#include "ui/animation/UpdateSlot.h"

SplashScreenUI::SplashScreenUI() : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  if (auto* textures = TextureProvider::Instance()) {
    _on = textures->getImage(AtlasID::MISC, "splashon");
    _off = textures->getImage(AtlasID::MISC, "splashoff");
  } else {
    _on = std::make_shared<platform::Image>(nullptr);
    _off = std::make_shared<platform::Image>(nullptr);
  }
  addElement(_on, "center", "center");
  addElement(_off, "center", "center");
  _on->setVisible(false);
  _off->setAlpha(0);
  platform::Tween fadeIn(_off.get(), UNLIT_FADE_SECONDS);
  fadeIn.animate(tween_props::alpha(_off.get(), UNLIT_ALPHA));
  platform::TweenManager::instance().add(std::move(fadeIn));
  platform::TweenManager::instance().delayedCall(
      START_DELAY_SECONDS, [this] { startLightUp(); }, this);
}

void SplashScreenUI::create() {
  if (_instance) return;
  _instance = std::make_shared<SplashScreenUI>();
  if (auto* layers = LayerContext::Instance()) layers->layerUI()->addChild(_instance);
}

void SplashScreenUI::close() {
  if (!_instance) return;
  auto splash = std::move(_instance);
  _instance.reset();
  splash->removeFromParent();
  splash->dispose();
}

void SplashScreenUI::startLightUp() {
  // The timer pointer stays set after the flicker ends, so the light-up runs once per screen and
  // not at all after disposal.
  if (_released || _timer) return;
  _lightUp = 0;
  _timer = std::make_unique<STimer>(TICK_MS, [this](const std::any&) { tick(); });
  _timer->start();
}

void SplashScreenUI::tick() {
  _lightUp += LIGHT_UP_STEP;
  const double draw = randomDraw ? randomDraw() : update_slot::random01();
  // The value is the chance of a lit tick: after 10 ticks it is 0.16, about one in six. After 32
  // ticks it is 0.512, above the limit of 0.5, and the flicker ends.
  const bool lit = _lightUp > draw;
  _on->setVisible(lit);
  _off->setVisible(!lit);
  if (_lightUp <= LIGHT_UP_TIME) return;
  // Stopped but not destroyed, because this code is running inside the timer's own callback.
  _timer->dispose();
  _on->setVisible(true);
  _off->setVisible(false);
  _glow = std::make_unique<RadialBlurAnimation>();
  _glow->start(_on);
}

void SplashScreenUI::dispose() {
  if (_released) return;
  _released = true;
  // The delayed start is registered under this screen and the fade under the unlit image, so each
  // needs its own removal.
  platform::TweenManager::instance().removeAll(this);
  if (_off) platform::TweenManager::instance().removeTweens(_off.get());
  if (_timer) _timer->dispose();
  if (_on) _on->setFilter(nullptr);
  if (_glow) _glow->dispose();
  _glow.reset();
  KPanel::dispose();
  if (_on && !_on->isDisposed()) _on->dispose();
  if (_off && !_off->isDisposed()) _off->dispose();
}
