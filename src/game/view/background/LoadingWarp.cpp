/*
 * Stacks three tiled layers of one texture, each with its own speed, tile size, opacity and blend
 * mode. fadeOut starts a single tween on the whole panel's alpha and slows the layers alongside
 * it; completion hides the panel and, if it still has a parent, detaches and disposes it. dispose
 * withdraws the panel's tweens first, because their callback captures a bare this.
 */
#include "view/background/LoadingWarp.h"

#include "platform/display/TiledImage.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/animation/FunkyBackground.h"
#include "ui/animation/TweenProps.h"

LoadingWarp::LoadingWarp(double width, double height) : KPanel(width, height) {
  setTouchable(false);
  struct Def {
    double speed, tile, alpha;
    bool additive;
  };
  const Def defs[3] = {
      {BACKGROUND_SPEED, 0.25, 1.0, false}, {CENTER_SPEED, 0.5, 0.3, true}, {FOREGROUND_SPEED, 0.5, 1.0, true}};
  TextureProvider* tp = TextureProvider::Instance();
  for (int i = 0; i < 3; ++i) {
    auto tex = tp ? tp->getTexture(AtlasID::UI, "sky3carbg") : nullptr;
    auto img = std::make_shared<platform::TiledImage>(tex, static_cast<float>(width), static_cast<float>(height));
    auto layer = std::make_shared<FunkyBackground>(img);
    layer->setSpeed(defs[i].speed);
    // A share of 0.25 on a width of 800 gives tiles 200 wide, four across; 0.5 gives two.
    layer->rect() = {0, 0, static_cast<float>(defs[i].tile * width), static_cast<float>(defs[i].tile * height)};
    img->setTileGrid(layer->rect());
    layer->setAlpha(static_cast<float>(defs[i].alpha));
    layer->setBlendMode(defs[i].additive ? platform::BlendMode::Add : platform::BlendMode::Normal);
    addChild(layer);
    _layers[static_cast<std::size_t>(i)] = layer;
  }
}

LoadingWarp::~LoadingWarp() = default;

void LoadingWarp::fadeOut() {
  if (_fading || isDisposed()) return;
  _fading = true;
  platform::Tween t(this, FADE_SECONDS, platform::easing::easeOutQuad);
  t.animate(tween_props::alpha(this, 0.0));
  t.onComplete = [this] {
    setVisible(false);
    if (parent()) {
      // Leaving the parent may drop the last other reference, so this one keeps the object alive
      // through dispose.
      auto keep = shared_from_this();
      removeFromParent();
      dispose();
    }
  };
  platform::TweenManager::instance().add(std::move(t));
  // Each layer loses its own speed per second: 16 falls to 0 in one second, as 2 does.
  for (auto& l : _layers)
    if (l) l->setSpeedReductionPerSecond(l->speed());
}

void LoadingWarp::dispose() {
  if (isDisposed()) return;
  platform::TweenManager::instance().removeTweens(this);
  for (auto& l : _layers)
    if (l) l->dispose();
  KPanel::dispose();
}
