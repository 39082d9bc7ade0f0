/*
 * Runs the notice as a chain of tweens: showDirection shows both objects and starts the turn, the
 * turn's completion calls fadeOut, and each fade hides its own object when it ends. Arrow and text
 * stay children from construction on and are merely shown or hidden. A new direction cancels
 * whichever stage is running and starts the chain again.
 */
#include "ui/racehud/GravityArrow.h"

#include <cmath>

#include "core/utils/MathHelper.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/TweenProps.h"

namespace {
// Both lambdas keep the raw pointer, so the tween has to be removed before the object goes away.
platform::TweenProperty rotationProp(platform::DisplayObject* o, double target) {
  return {[o] { return static_cast<double>(o->rotation()); }, [o](double v) { o->setRotation(static_cast<float>(v)); },
          target};
}
}  // namespace

GravityArrow::GravityArrow(double width, double height) : KPanel(width, height) {
  _text = TextfieldFactory::getNormalTexfield(width, UILayout::getButtonHeight());
  _text->setText(UILoca::text("gravitychanged"));
  _text->setX(0);
  _text->setY(static_cast<float>((height - _text->height()) / 2));
  addChild(_text);
  _arrow = TextureProvider::Instance()->getImage(AtlasID::RACING, "gravityarrow");
  ScaleHelper::setPivotToCenter(*_arrow);
  _arrow->setX(static_cast<float>(width / 2));
  // With the pivot at the arrow's centre, half its height above the text's top edge lets its lower
  // edge touch the text.
  _arrow->setY(_text->y() - _arrow->height() / 2);
  addChild(_arrow);
  _arrow->setRotation(static_cast<float>(M_PI));
  _arrow->setVisible(false);
  _text->setVisible(false);
}

GravityArrow::~GravityArrow() = default;

void GravityArrow::showDirection(const Vec2& gravity) {
  const double len = std::hypot(gravity.x, gravity.y);
  // A zero vector has no direction, and the negated test also turns away NaN. A notice already
  // running is left alone.
  if (!(len > 0)) return;
  // Gravity {3, 4} has length 5 and becomes {0.6, 0.8}; its strength does not affect the notice.
  const Vec2 n{gravity.x / len, gravity.y / len};
  const double target = MathHelper::getRotationRad(n) - M_PI;
  auto& tweens = platform::TweenManager::instance();
  // A leftover turn would start fading in the middle of the new one, and a leftover fade would
  // hide the objects again.
  tweens.removeTweens(_arrow.get());
  tweens.removeTweens(_text.get());
  for (auto* o : {_arrow.get(), static_cast<platform::DisplayObject*>(_text.get())}) {
    o->setAlpha(1);
    o->setVisible(true);
  }
  platform::Tween turn(_arrow.get(), TURN_SECONDS, platform::easing::easeOutQuad);
  turn.animate(rotationProp(_arrow.get(), target));
  turn.onComplete = [this] { fadeOut(); };
  tweens.add(std::move(turn));
}

void GravityArrow::fadeOut() {
  auto& tweens = platform::TweenManager::instance();
  for (auto* o : {_arrow.get(), static_cast<platform::DisplayObject*>(_text.get())}) {
    platform::Tween fade(o, FADE_SECONDS);
    fade.animate(tween_props::alpha(o, 0));
    fade.onComplete = [o] { o->setVisible(false); };
    tweens.add(std::move(fade));
  }
}

void GravityArrow::dispose() {
  auto& tweens = platform::TweenManager::instance();
  // The turn's completion calls back into this object, so the tweens go before the base class is
  // disposed.
  if (_arrow) tweens.removeTweens(_arrow.get());
  if (_text) tweens.removeTweens(_text.get());
  KPanel::dispose();
}
