#include "ui/stateui/BlurredBackbufferUI.h"

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/stateui/ScreenLayer.h"

BlurredBackbufferUI::BlurredBackbufferUI(double alpha) {
  const float w = ScreenLayer::width(), h = ScreenLayer::height();
  if (TextureProvider* textures = TextureProvider::Instance()) {
    auto image = textures->getImage(AtlasID::RACING, "blurredbackground");
    image->setWidth(w * 1.3f);
    image->setHeight(h * 1.3f);
    image->setX(-w * 0.15f);
    image->setY(-h * 0.15f);
    addChild(image);
  }
  setAlpha(static_cast<float>(_alpha));
  BlurredBackbufferUI* self = this;
  platform::Tween tween(this, FADE_SECONDS, platform::easing::linear);
  tween.animate({[self] { return self->_alpha; },
                 [self](double v) {
                   self->_alpha = v;
                   self->setAlpha(static_cast<float>(v));
                 },
                 alpha});
  tween.onComplete = [self] { self->_tween = 0; };
  _tween = platform::TweenManager::instance().add(std::move(tween));
}

BlurredBackbufferUI::~BlurredBackbufferUI() {
  if (_tween != 0) platform::TweenManager::instance().remove(_tween);
}

BlurredBackbufferUI* BlurredBackbufferUI::create(double alpha) {
  if (!_instance) _instance = std::make_shared<BlurredBackbufferUI>(alpha);
  return _instance.get();
}

void BlurredBackbufferUI::close() {
  std::shared_ptr<BlurredBackbufferUI> panel = std::move(_instance);
  _instance.reset();
  if (!panel) return;
  if (panel->_tween != 0) platform::TweenManager::instance().remove(panel->_tween);
  panel->_tween = 0;
  panel->removeFromParent(true);
  if (!panel->isDisposed()) panel->dispose();
}
