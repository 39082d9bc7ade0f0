/*
 * Turns the ad context's loose events into one answer per video. playVideo stores both callbacks,
 * listens for reward and close, and starts a timeout; whichever comes first goes through settle,
 * which takes everything down again before it calls back.
 */
#include "ads/RaceAds.h"

#include "ads/AdContext.h"
#include "ads/IAdManager.h"
#include "core/GlobalEventDispatcher.h"

RaceAds::~RaceAds() {
  platform::cancelDelayedCall(_giveUp);
  platform::cancelDelayedCall(_closeGrace);
  if (_listening) {
    GlobalEventDispatcher::Instance().removeEventListener(AdContext::ON_REWARDED, this);
    GlobalEventDispatcher::Instance().removeEventListener(AdContext::VIDEO_CLOSED, this);
  }
}

bool RaceAds::canShowVideo() const {
  AdContext* ads = AdContext::Instance();
  return ads && ads->adManager().canShowVideo();
}

bool RaceAds::hasAdViewsLeft(const std::string& placement) const {
  AdContext* ads = AdContext::Instance();
  return ads && ads->adManager().hasAdViewsLeft(placement);
}

void RaceAds::playVideo(const std::string& placement, std::function<void()> rewarded,
                        std::function<void()> notRewarded) {
  _rewarded = std::move(rewarded);
  _notRewarded = std::move(notRewarded);
  if (!canShowVideo() || !hasAdViewsLeft(placement)) {
    // Here notRewarded runs before playVideo returns.
    settle(false);
    return;
  }
  auto& bus = GlobalEventDispatcher::Instance();
  _listening = true;
  // A reward names no video: only one of this placement's context pays;
  // any other means this video ended without paying.
  bus.addEventListener(AdContext::ON_REWARDED, this, [this, placement](platform::Event&) {
    AdContext* a = AdContext::Instance();
    settle(a && a->adManager().currentAdContext() == placement);
  });
  bus.addEventListener(AdContext::VIDEO_CLOSED, this, [this](platform::Event&) {
    // A further close does not extend the grace period already running.
    if (_closeGrace) return;
    // The reward may come after the close: 400 ms later it still pays, but at 1200 ms
    // settle(false) has already run and the listener is gone.
    _closeGrace = platform::delayedCall(CLOSE_GRACE_MS, [this] {
      _closeGrace = 0;
      settle(false);
    });
  });
  // Also covers a manager that returns from playVideo without firing an event.
  _giveUp = platform::delayedCall(GIVE_UP_MS, [this] {
    _giveUp = 0;
    settle(false);
  });
  // Called last, so an event fired during the call already finds the listeners. The instance
  // exists, since canShowVideo returned true above.
  AdContext::Instance()->adManager().playVideo(placement);
}

// Timers and listeners go first, so no later event can settle the same video twice.
void RaceAds::settle(bool paid) {
  platform::cancelDelayedCall(_giveUp);
  platform::cancelDelayedCall(_closeGrace);
  _giveUp = 0;
  _closeGrace = 0;
  if (_listening) {
    _listening = false;
    GlobalEventDispatcher::Instance().removeEventListener(AdContext::ON_REWARDED, this);
    GlobalEventDispatcher::Instance().removeEventListener(AdContext::VIDEO_CLOSED, this);
  }
  // The callbacks are moved out before one is called, so it may start another video without its
  // new callbacks being wiped here.
  auto rewarded = std::move(_rewarded);
  auto notRewarded = std::move(_notRewarded);
  _rewarded = nullptr;
  _notRewarded = nullptr;
  if (paid && rewarded) rewarded();
  if (!paid && notRewarded) notRewarded();
}
