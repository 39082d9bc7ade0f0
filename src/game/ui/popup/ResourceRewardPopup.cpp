/*
 * Shows gained amounts in a resource bar, with the coin sound played at construction. The bar's
 * particles start when the appear animation ends, and the first close sends the tutorial event.
 */
#include "ui/popup/ResourceRewardPopup.h"

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "sfx/SoundID.h"
#include "ui/UIHooks.h"
#include "ui/hud/ResourceBar.h"

namespace {
double buttonHeight() {
  return LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight();
}
}  // namespace

// The height follows the button height: a button of 60 gives a popup of 150, with the bar taking
// 60 of it.
ResourceRewardPopup::ResourceRewardPopup(const Resources& resources)
    : KPopup(UILoca::text("popup.resourcereward.title"),
             WIDTH * (LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : UILayout::WINDOW_WIDTH),
             2.5 * buttonHeight(), true) {
  _bar = std::make_shared<ResourceBar>(0.85 * _fixedWidth, buttonHeight(), resources, true);
  addElementWithDefaultPadding(_bar, "center", "bottom");
  UISound::playSound(SoundID::COINS);
  initFullscreenClose();
}

void ResourceRewardPopup::onTweenFinished() {
  if (_bar) _bar->triggerParticles(1);
}

void ResourceRewardPopup::close(std::any data) {
  if (_closed) return;
  // Set before the base close, so a nested or repeated close cannot send the tutorial event twice.
  _closed = true;
  KPopup::close(std::move(data));
  GlobalEventDispatcher::Instance().dispatchEventWith(TUTORIAL_COLLECT);
}

void ResourceRewardPopup::dispose() {
  if (isDisposed()) return;
  if (_bar && !_bar->isDisposed()) _bar->dispose();
  KPopup::dispose();
}
