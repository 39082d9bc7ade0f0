/*
 * Runs one full-window fade at a time: createFade drops the current cover, adds a new one to the
 * particle layer and starts an alpha tween, whose end calls the stored callback once. Close and
 * dispose both remove the tweens, since their completion handler holds a raw pointer to the cover.
 */
#include "ui/stateui/FullScreenUI.h"

#include "context/LayerContext.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/animation/TweenProps.h"

FullScreenUI::FullScreenUI() : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  setTouchable(false);
  if (auto* textures = TextureProvider::Instance()) {
    auto black = textures->getImage(AtlasID::UI, "black");
    // Unsmoothed and a little larger than the window, so no soft edge shows.
    black->setSmoothing(platform::TextureSmoothing::None);
    // Centred, the 4 extra units reach 2 beyond each edge of the window.
    black->setWidth(static_cast<float>(LayerContext::WINDOW_WIDTH + 4));
    black->setHeight(static_cast<float>(LayerContext::WINDOW_HEIGHT + 4));
    black->setTouchable(false);
    addElement(black, "center", "center");
    _cover = black;
  }
}

void FullScreenUI::createFade(bool fadeToVisible, std::function<void()> onFadeComplete) {
  // Must come first: it clears _instance and stops the old tween before the new fade takes the
  // slot.
  close();
  auto fade = std::make_shared<FullScreenUI>();
  fade->_onFadeComplete = std::move(onFadeComplete);
  _instance = fade;
  if (auto* layers = LayerContext::Instance()) layers->layerParticle()->addChild(fade);
  fade->startFade(fadeToVisible);
}

void FullScreenUI::startFade(bool fadeToVisible) {
  // The start value is set at once, so the cover does not show a wrong alpha before the tween
  // first runs.
  setAlpha(fadeToVisible ? 1.0f : 0.0f);
  platform::Tween tween(this, FADE_SECONDS);
  tween.animate(tween_props::alpha(this, fadeToVisible ? 0.0 : 1.0));
  tween.onComplete = [this] { onFadeEnded(); };
  platform::TweenManager::instance().add(std::move(tween));
}

void FullScreenUI::onFadeEnded() {
  platform::TweenManager::instance().removeTweens(this);
  // The callback may close this fade or start the next one.
  auto done = std::move(_onFadeComplete);
  // The callback now lives in a local, so a close inside it cannot destroy the function while it
  // runs. Touch no member after the call, as this cover may be gone by then.
  _onFadeComplete = nullptr;
  if (done) done();
}

void FullScreenUI::close() {
  if (!_instance) return;
  // The local keeps the cover alive to the end of close, while instance() already returns null.
  auto fade = std::move(_instance);
  _instance.reset();
  platform::TweenManager::instance().removeTweens(fade.get());
  fade->removeFromParent();
  fade->dispose();
}

void FullScreenUI::dispose() {
  if (_released) return;
  _released = true;
  platform::TweenManager::instance().removeTweens(this);
  _onFadeComplete = nullptr;
  _cover.reset();
  KPanel::dispose();
}
