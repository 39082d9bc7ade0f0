#include "ui/stateui/FullScreenUI.h"

#include "platform/display/Quad.h"
#include "platform/time/Timer.h"
#include "platform/tween/Tween.h"
#include "ui/stateui/ScreenLayer.h"

FullScreenUI::FullScreenUI() {
  const float w = ScreenLayer::width(), h = ScreenLayer::height();
  auto black = std::make_shared<platform::Quad>(w + 4, h + 4, 0x000000);
  black->setX(-2);
  black->setY(-2);
  addChild(black);
  setTouchable(false);
}

FullScreenUI::~FullScreenUI() {
  if (_tween != 0) platform::TweenManager::instance().remove(_tween);
}

void FullScreenUI::createFade(bool fadeToVisible, std::function<void()> onFadeComplete) {
  close();
  auto fade = std::make_shared<FullScreenUI>();
  _instance = fade;
  if (platform::DisplayObjectContainer* root = ScreenLayer::particle()) root->addChild(fade);
  fade->_alpha = fadeToVisible ? 1 : 0;
  fade->setAlpha(static_cast<float>(fade->_alpha));
  FullScreenUI* self = fade.get();
  platform::Tween tween(self, FADE_SECONDS);
  tween.animate({[self] { return self->_alpha; },
                 [self](double v) {
                   self->_alpha = v;
                   self->setAlpha(static_cast<float>(v));
                 },
                 fadeToVisible ? 0.0 : 1.0});
  tween.onComplete = [self, onFadeComplete, fadeToVisible] {
    self->_tween = 0;
    if (fadeToVisible && _instance.get() == self) {
      // Out of black: the cover has done its work.
      platform::delayedCall(0, [] { close(); });
    }
    if (onFadeComplete) onFadeComplete();
  };
  self->_tween = platform::TweenManager::instance().add(std::move(tween));
}

void FullScreenUI::close() {
  std::shared_ptr<FullScreenUI> fade = std::move(_instance);
  _instance.reset();
  if (!fade) return;
  if (fade->_tween != 0) platform::TweenManager::instance().remove(fade->_tween);
  fade->_tween = 0;
  fade->removeFromParent(true);
  if (!fade->isDisposed()) fade->dispose();
}
