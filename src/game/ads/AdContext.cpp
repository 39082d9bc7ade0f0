/*
 * Creates the single ad context with the manager that fits the device, and answers how many views
 * the player has left. The context listens for rewards on the global dispatcher and acts on those
 * of the "premium" context itself. Until init or initWith has run there is no instance.
 */
#include "ads/AdContext.h"

#include "ads/MockAdManager.h"
#include "ads/SupersonicManager.h"
#include "core/platform/DeviceType.h"
#include "platform/services/Services.h"
#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "model/PlayerModel.h"

void AdContext::init(const std::string& playerId) {
  if (_instance) {
    // A repeated init keeps the manager and its state and only passes on the player id.
    _instance->_manager->init(playerId);
    return;
  }
  auto network = platform::services::installed().rewardedVideo;
  if (DeviceType::isWindows() || !network) {
    initWith(std::make_unique<MockAdManager>(), playerId);
  } else {
    initWith(std::make_unique<SupersonicManager>(network), playerId);
  }
}

void AdContext::initWith(std::unique_ptr<IAdManager> manager, const std::string& playerId) {
  // The new context registers its listener before the old one is destroyed; removal goes by owner,
  // so the old one takes away only its own.
  _instance.reset(new AdContext(std::move(manager)));
  _instance->_manager->init(playerId);
}

void AdContext::destroyForTests() { _instance.reset(); }

AdContext::AdContext(std::unique_ptr<IAdManager> manager) : _manager(std::move(manager)) {
  GlobalEventDispatcher::Instance().addEventListener(ON_REWARDED, this, [this](platform::Event&) {
    // Rewards of other contexts are left to whoever started the video.
    if (_manager->currentAdContext() != AD_CONTEXT_PREMIUM) return;
    ApplicationContext* app = ApplicationContext::Instance();
    if (!app) return;
    // The popup and UPDATE wait for this callback instead of following the reward directly.
    app->updateMyPlayerModel([] {
      if (hooks.showRewardPopup) hooks.showRewardPopup();
      GlobalEventDispatcher::Instance().dispatchEventWith(UPDATE);
    });
  });
}

AdContext::~AdContext() { GlobalEventDispatcher::Instance().removeEventListener(ON_REWARDED, this); }

int AdContext::viewsLeft(const std::string& adContext) {
  ApplicationContext* app = ApplicationContext::Instance();
  if (!app || !app->playerModel()) return 0;
  const PlayerModel& p = *app->playerModel();
  if (adContext == AD_CONTEXT_PREMIUM) return p.possibleStoreAdviews();
  if (adContext == AD_CONTEXT_MAINTENANCE) return p.possibleHurrymechanicAdviews();
  if (adContext == AD_CONTEXT_RACE) return p.possibleDoublelootAdviews();
  return 0;
}
