/*
 * Holds one shared backdrop and fades it from START_ALPHA to the alpha asked for. create does not
 * put the panel on a layer; that is left to its caller, while close both takes it off and disposes
 * it.
 */
#include "ui/stateui/BlurredBackbufferUI.h"

#include "context/LayerContext.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/animation/TweenProps.h"

BlurredBackbufferUI::BlurredBackbufferUI() : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  if (auto* textures = TextureProvider::Instance()) {
    auto image = textures->getImage(AtlasID::RACING, "blurredbackground");
    // Centred at 1.3 times the window, the picture overhangs by 0.15 of the window's size on each
    // side.
    image->setWidth(static_cast<float>(1.3 * LayerContext::WINDOW_WIDTH));
    image->setHeight(static_cast<float>(1.3 * LayerContext::WINDOW_HEIGHT));
    addElement(image, "center", "center");
  }
}

std::shared_ptr<BlurredBackbufferUI> BlurredBackbufferUI::create(double alpha) {
  // An existing backdrop is returned as it is, and the new alpha is ignored.
  if (_instance) return _instance;
  auto backdrop = std::make_shared<BlurredBackbufferUI>();
  _instance = backdrop;
  backdrop->setAlpha(static_cast<float>(START_ALPHA));
  platform::Tween tween(backdrop.get(), FADE_SECONDS, platform::easing::linear);
  tween.animate(tween_props::alpha(backdrop.get(), alpha));
  platform::TweenManager::instance().add(std::move(tween));
  return backdrop;
}

void BlurredBackbufferUI::close() {
  if (!_instance) return;
  // The local pointer keeps the panel alive after its parent lets go, so dispose can still be
  // called.
  auto backdrop = std::move(_instance);
  _instance.reset();
  backdrop->removeFromParent();
  backdrop->dispose();
}

void BlurredBackbufferUI::dispose() {
  if (_released) return;
  _released = true;
  // The fade may still be running on a raw pointer to this panel.
  platform::TweenManager::instance().removeTweens(this);
  KPanel::dispose();
}
