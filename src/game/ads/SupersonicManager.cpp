/*
 * Translates the ad network's notices into the game's events and keeps track of whether a video
 * can be shown. playVideo reports the view, blocks touch input and stops the music; the notices
 * that end a video undo this through videoOver before listeners hear of it. The network is also
 * paused and resumed with the application.
 */
#include "ads/SupersonicManager.h"

#include "ads/AdContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/platform/ApplicationEvents.h"
#include "platform/services/RewardedVideoNetwork.h"
#include "sfx/SoundContext.h"

using Notice = platform::services::RewardedVideoNetwork::Notice;

SupersonicManager::SupersonicManager(std::shared_ptr<platform::services::RewardedVideoNetwork> network)
    : _network(std::move(network)) {
  _network->setListener([this](Notice notice, bool flag) {
    switch (notice) {
      case Notice::StartSucceeded:
        // A successful start counts as a loaded video until AvailabilityChanged says otherwise.
        _available = _videoLoaded = true;
        break;
      case Notice::StartFailed:
        // Enough to make canShowVideo false, whatever _videoLoaded says.
        _available = false;
        break;
      case Notice::AvailabilityChanged:
        // Touches only the loaded flag, so a network that failed to start stays unavailable even
        // when flag is true.
        _videoLoaded = flag;
        GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::UPDATE);
        break;
      case Notice::Opened:
        break;
      case Notice::Started:
        Logger::Log("rewarded video started");
        break;
      case Notice::Ended:
        videoOver();
        break;
      case Notice::Closed:
      // A failed show ends like a close, so a caller waiting for VIDEO_CLOSED needs no separate
      // case.
      case Notice::ShowFailed:
        videoOver();
        GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::VIDEO_CLOSED);
        break;
      case Notice::Rewarded:
        // Input and music are back before reward listeners run, so what they open can be used at
        // once.
        videoOver();
        GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::ON_REWARDED);
        break;
    }
  });
  auto& events = ApplicationEvents::Instance();
  _activate = events.addEventListener(ApplicationEvents::ACTIVATE, [this](platform::Event&) { _network->resume(); });
  _deactivate = events.addEventListener(ApplicationEvents::DEACTIVATE, [this](platform::Event&) { _network->pause(); });
}

SupersonicManager::~SupersonicManager() {
  // The network is shared and may outlive this manager, while its listener captures this.
  _network->setListener(nullptr);
  ApplicationEvents::Instance().removeEventListener(_activate);
  ApplicationEvents::Instance().removeEventListener(_deactivate);
}

void SupersonicManager::init(const std::string& userId) {
  _userId = userId;
  _network->start(appKey, userId);
}

bool SupersonicManager::hasAdViewsLeft(const std::string& adContext) { return AdContext::viewsLeft(adContext) > 0; }

void SupersonicManager::playVideo(const std::string& adContext) {
  // Returns without any event, so callers have to check first or keep a timeout of their own.
  if (!canShowVideo() || !hasAdViewsLeft(adContext)) return;
  if (AdContext::hooks.reportView) AdContext::hooks.reportView(_userId, adContext);
  // Set before show, so a notice arriving during that call is already matched to this context.
  _currentAdContext = adContext;
  if (AdContext::hooks.toggleInteractable) AdContext::hooks.toggleInteractable(false);
  _network->show();
  if (SoundContext* sound = SoundContext::Instance()) sound->stopMusic();
}

// Can run several times for one video, for example on Ended, Closed and Rewarded, so it sets a
// fixed state and does not toggle.
void SupersonicManager::videoOver() {
  if (AdContext::hooks.toggleInteractable) AdContext::hooks.toggleInteractable(true);
  if (SoundContext* sound = SoundContext::Instance()) sound->playMusic();
}
