/*
 * Plays a pretend video as a single delayed call that ends in the same reward event a real one
 * fires.
 */
#include "ads/MockAdManager.h"

#include "ads/AdContext.h"
#include "core/GlobalEventDispatcher.h"

MockAdManager::~MockAdManager() {
  // The delayed call captures this, so it must not outlive the manager.
  if (_pending) platform::cancelDelayedCall(_pending);
}

bool MockAdManager::hasAdViewsLeft(const std::string& adContext) { return AdContext::viewsLeft(adContext) > 0; }

void MockAdManager::playVideo(const std::string& adContext) {
  // The pretend video does not check the views left.
  if (AdContext::hooks.loadingScreen) AdContext::hooks.loadingScreen(true);
  if (AdContext::hooks.reportView) AdContext::hooks.reportView(_userId, adContext);
  _currentAdContext = adContext;
  // A second play within VIDEO_MS replaces the first, so the two together pay once.
  if (_pending) platform::cancelDelayedCall(_pending);
  _pending = platform::delayedCall(VIDEO_MS, [this] {
    // Cleared before the dispatch, so a listener that plays again has its new call id kept.
    _pending = 0;
    if (AdContext::hooks.loadingScreen) AdContext::hooks.loadingScreen(false);
    GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::ON_REWARDED);
  });
}
