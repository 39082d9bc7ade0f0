/*
 * Two slots carry the state: _current is the number standing, _next the one sliding in.
 * switchNumber settles an unfinished slide and starts a new one; onArrived moves _next into
 * _current and sets off the puff and the beep. The update cycle is needed just for the particles,
 * as the slide itself runs on the tween manager.
 */
#include "ui/racelight/CountDown.h"

#include "context/UpdateCycleHook.h"
#include "core/particles/emittermodules/AdderModuleSpawnInRectangle.h"
#include "core/particles/emittermodules/UpdateModuleGravity.h"
#include "core/particles/emittermodules/UpdateModuleMovement.h"
#include "core/particles/emittermodules/UpdateModuleScaleTo.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"
#include "ui/animation/TweenProps.h"

CountDown::CountDown() {
  TextureProvider& tp = *TextureProvider::Instance();
  // All five pictures are made up front and afterwards only added and removed. The panel takes the
  // size of the 5, and the others are centred within it.
  for (int n = 1; n <= 5; ++n) _numbers[n] = tp.getImage(AtlasID::RACING, std::to_string(n));
  _fixedWidth = _numbers[5]->width();
  _fixedHeight = _numbers[5]->height();
  const double s = 2.5 * tp.scaleFactor();
  _emitter = std::make_unique<Emitter>(
      Emitter::getParticleImagesFromTextures(PUFF_PARTICLES, AtlasID::RACING, {"p_red", "p_blue", "p_green"}), this,
      platform::BlendMode::Add);
  auto adder = std::make_shared<AdderModuleSpawnInRectangle>(
      300, 2000, 0.5, 1, PUFF_PARTICLES,
      platform::Rectangle{0, 0, static_cast<float>(_fixedWidth), static_cast<float>(_fixedHeight)}, 40);
  // Every particle of the puff flies off to the left.
  adder->cachedDirections().assign(1, Vec2{-1, 0});
  _emitter->setAdderModule(adder);
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleMovement>());
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleGravity>(Vec2{0, 2}));
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleScaleTo>(s, s, -s, -s));
  _emitter->setPixelPosition(std::make_shared<Vec2>(Vec2{0, 0}));
  if (IUpdateCycle* cycle = UpdateCycleHook::get()) {
    // The cycle gets a raw pointer; _registered records that dispose has to withdraw it.
    cycle->registerForUpdateCycle(this);
    _registered = true;
  }
}

CountDown::~CountDown() { dispose(); }

void CountDown::switchNumber(int n) {
  auto& tweens = platform::TweenManager::instance();
  // A slide cut short becomes the current number without puff or beep, since onArrived does not
  // run for it.
  if (_next) {
    // The slide in progress ends where it stands.
    if (_tween) tweens.remove(_tween);
    _tween = 0;
    if (_current) removeChild(_current);
    _current = _next;
    _currentN = _nextN;
    _next = nullptr;
    _nextN = 0;
  }
  const auto it = _numbers.find(n);
  if (it == _numbers.end()) return;
  _next = it->second;
  _nextN = n;
  // In a panel 100 wide, a number 60 wide comes to rest at x = 20 and starts 0.6 window widths to
  // the right of that.
  const float cx = static_cast<float>((_fixedWidth - _next->width()) / 2);
  _next->setY(static_cast<float>((_fixedHeight - _next->height()) / 2));
  _next->setX(cx + static_cast<float>(0.6 * UILayout::WINDOW_WIDTH));
  // The old number stays in place during the slide; onArrived takes it away.
  addChild(_next);
  platform::Tween t(_next.get(), SLIDE_SECONDS, platform::easing::easeInCubic);
  t.animate(tween_props::x(_next.get(), cx));
  t.onComplete = [this] { onArrived(); };
  _tween = tweens.add(std::move(t));
}

void CountDown::onArrived() {
  _tween = 0;
  // Calling switchNumber with the number already standing puts one picture in both slots; removing
  // it here would blank the display.
  if (_current && _current != _next) removeChild(_current);
  _current = _next;
  _currentN = _nextN;
  _next = nullptr;
  _nextN = 0;
  if (_emitter) _emitter->addParticles(PUFF_PARTICLES);
  UISound::playSound("CLOCK_BEEP");
}

void CountDown::update(double seconds) {
  if (_emitter) _emitter->update(seconds);
}

void CountDown::dispose() {
  if (_registered) {
    if (IUpdateCycle* cycle = UpdateCycleHook::get()) cycle->unregisterForUpdateCycle(this);
    _registered = false;
  }
  // The tween holds a raw picture pointer and a callback into this object, so it is removed before
  // the pictures are dropped.
  if (_tween) platform::TweenManager::instance().remove(_tween);
  _tween = 0;
  if (_emitter) _emitter->dispose();
  _emitter.reset();
  _current = _next = nullptr;
  _numbers.clear();
  KPanel::dispose();
}
