#include "ui/stateui/SplashScreenUI.h"

#include <random>

#include "core/utils/STimer.h"
#include "platform/display/Image.h"
#include "platform/tween/Tween.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/animation/RadialBlurAnimation.h"
#include "ui/stateui/ScreenLayer.h"

namespace {
double draw01() {
  static std::mt19937 rng{std::random_device{}()};
  return std::uniform_real_distribution<double>(0, 1)(rng);
}
}  // namespace

SplashScreenUI::SplashScreenUI() {
  TextureProvider* textures = TextureProvider::Instance();
  if (!textures) return;
  const float w = ScreenLayer::width(), h = ScreenLayer::height();
  auto centre = [&](const platform::DisplayObjectPtr& image) {
    image->setX((w - image->width()) / 2);
    image->setY((h - image->height()) / 2);
    addChild(image);
  };
  _off = textures->getImage(AtlasID::MISC, "splashoff");
  _on = textures->getImage(AtlasID::MISC, "splashon");
  centre(_off);
  centre(_on);
  _on->setVisible(false);
  _off->setAlpha(0);
  SplashScreenUI* self = this;
  platform::Tween tween(this, 1.0);
  tween.animate({[self] { return self->_offAlpha; },
                 [self](double v) {
                   self->_offAlpha = v;
                   if (self->_off) self->_off->setAlpha(static_cast<float>(v));
                 },
                 0.4});
  tween.onComplete = [self] { self->_tween = 0; };
  _tween = platform::TweenManager::instance().add(std::move(tween));
  _timer = std::make_unique<STimer>(TICK_MS, [this](const std::any&) { tick(); });
  _timer->start();
}

void SplashScreenUI::tick() {
  _value += 0.016;
  const bool on = _value > draw01();
  _on->setVisible(on);
  _off->setVisible(!on);
  if (_value <= LIGHT_UP_TIME) return;
  _timer->stop();
  _on->setVisible(true);
  _off->setVisible(false);
  _lit = true;
  _glow = std::make_unique<RadialBlurAnimation>();
  _glow->start(_on);
}

SplashScreenUI::~SplashScreenUI() {
  if (_tween != 0) platform::TweenManager::instance().remove(_tween);
}

void SplashScreenUI::dispose() {
  if (_tween != 0) platform::TweenManager::instance().remove(_tween);
  _tween = 0;
  if (_timer) _timer->dispose();
  if (_glow) _glow->dispose();
  _glow.reset();
  if (_on) _on->setFilter(nullptr);
  platform::Sprite::dispose();
}

void SplashScreenUI::create() {
  if (_instance) return;
  _instance = std::make_shared<SplashScreenUI>();
  if (platform::DisplayObjectContainer* root = ScreenLayer::ui()) root->addChild(_instance);
}

void SplashScreenUI::close() {
  std::shared_ptr<SplashScreenUI> splash = std::move(_instance);
  _instance.reset();
  if (!splash) return;
  splash->removeFromParent(true);
  if (!splash->isDisposed()) splash->dispose();
}
