/*
 * Builds a headline and a particle emitter in the constructor and plays them once start is called.
 * The update cycle drives only the emitter, while the headline moves by a tween in the tween
 * manager. The completion callback hangs on that tween and runs at most once. An animation that is
 * disposed early drops the callback and the tween, so it never reports completion.
 */
#include "ui/animation/WinningAnimation.h"

#include "context/UpdateCycleHook.h"
#include "core/particles/emittermodules/AdderModuleSpawnInRectangle.h"
#include "core/particles/emittermodules/UpdateModuleGravity.h"
#include "core/particles/emittermodules/UpdateModuleMovement.h"
#include "core/particles/emittermodules/UpdateModuleRotation.h"
#include "core/particles/emittermodules/UpdateModuleScaleTo.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/TweenProps.h"

WinningAnimation::WinningAnimation(platform::DisplayObjectContainer* container, int position, bool ownTrack,
                                   std::function<void()> onComplete)
    : _container(container), _position(position), _ownTrack(ownTrack), _onComplete(std::move(onComplete)) {
  const double W = UILayout::WINDOW_WIDTH, H = UILayout::WINDOW_HEIGHT;
  const double s = TextureProvider::Instance()->scaleFactor();
  _emitter = std::make_unique<Emitter>(Emitter::getParticleImagesFromTex(100, AtlasID::UI, "xp"), container,
                                       platform::BlendMode::Add);
  // The spawn rectangle is as wide as the window and lies in the 64 units above y = 0, so the
  // stars start over the top edge and fall in.
  _emitter->setAdderModule(std::make_shared<AdderModuleSpawnInRectangle>(
      200, 200, 2, 3, 20, platform::Rectangle{0, -64, static_cast<float>(W), 64}, 20));
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleMovement>());
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleGravity>(Vec2{0, 211119.81}));
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleRotation>(1));
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleScaleTo>(s, s, -s, -s));
  _emitter->setPixelPosition(std::make_shared<Vec2>(Vec2{0, 0}));
  _headline = TextfieldFactory::getWhiteTexfield(W, 0.4 * H, 60);
  // The pivot is the middle of the field, which is W wide and 0.4 H high, so the headline scales
  // about its centre and the position set in start is that centre.
  _headline->setPivotX(static_cast<float>(W / 2));
  _headline->setPivotY(static_cast<float>(0.2 * H));
  // Without an update cycle the flag stays false and dispose has nothing to leave.
  if (IUpdateCycle* cycle = UpdateCycleHook::get()) {
    cycle->registerForUpdateCycle(this);
    _registered = true;
  }
}

WinningAnimation::~WinningAnimation() { dispose(); }

double WinningAnimation::rainRate(int position) {
  switch (position) {
    case 1:
      return 0.2;
    case 2:
      return 0.1;
    case 3:
      return 0.05;
    // Any other placing, such as 4, gets no rain; start checks for this before it adds particles.
    default:
      return 0;
  }
}

void WinningAnimation::start() {
  if (!_headline) return;
  _headline->setText(UILoca::text(_ownTrack ? "message.trackactivated" : "message.racefinished"));
  _headline->setPosition(static_cast<float>(UILayout::WINDOW_WIDTH / 2),
                         static_cast<float>(UILayout::WINDOW_HEIGHT / 2));
  if (_container) _container->addChild(_headline);
  // Read before the doubling because the tween must land on it: a headline at scale 1 starts at 2
  // and bounces back to 1.
  const float scale = _headline->scaleX();
  _headline->setAlpha(0.3f);
  _headline->setScale(scale * 2);
  platform::DisplayObject* h = _headline.get();
  platform::Tween t(h, HEADLINE_SECONDS, platform::easing::easeOutBounce);
  t.animate(tween_props::alpha(h, 1));
  t.animate(tween_props::scaleX(h, scale));
  t.animate(tween_props::scaleY(h, scale));
  t.onComplete = [this] {
    // Moved out of the member first, so the callback may dispose this animation, which clears the
    // member, and still run to its end.
    auto cb = std::move(_onComplete);
    _onComplete = nullptr;
    if (cb) cb();
  };
  platform::TweenManager::instance().add(std::move(t));
  // The emitter exists on the player's own track too, but is given no particles there.
  if (!_ownTrack && rainRate(_position) > 0 && _emitter) _emitter->addParticles(rainRate(_position), RAIN_SECONDS);
}

void WinningAnimation::update(double seconds) {
  if (_emitter) _emitter->update(seconds);
}

void WinningAnimation::dispose() {
  if (_registered) {
    if (IUpdateCycle* cycle = UpdateCycleHook::get()) cycle->unregisterForUpdateCycle(this);
    _registered = false;
  }
  _onComplete = nullptr;
  if (_headline) {
    // The tween holds raw pointers to the headline and to this object, so it must be gone before
    // either is released.
    platform::TweenManager::instance().removeTweens(_headline.get());
    _headline->removeFromParent(true);
    _headline.reset();
  }
  if (_emitter) _emitter->dispose();
  _emitter.reset();
}
