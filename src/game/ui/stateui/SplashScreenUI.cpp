#include "ui/stateui/SplashScreenUI.h"

#include "platform/tween/Tween.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/stateui/ScreenLayer.h"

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
  platform::Tween tween(this, LIGHT_UP_SECONDS);
  tween.animate({[self] { return self->_offAlpha; },
                 [self](double v) {
                   self->_offAlpha = v;
                   self->_off->setAlpha(static_cast<float>(v));
                 },
                 0.4});
  tween.onComplete = [self] {
    self->_tween = 0;
    self->_on->setVisible(true);
  };
  _tween = platform::TweenManager::instance().add(std::move(tween));
}

SplashScreenUI::~SplashScreenUI() {
  if (_tween != 0) platform::TweenManager::instance().remove(_tween);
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
  if (splash->_tween != 0) platform::TweenManager::instance().remove(splash->_tween);
  splash->_tween = 0;
  splash->removeFromParent(true);
}
