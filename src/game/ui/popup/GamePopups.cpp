/*
 * Turns requests from other parts of the game into popups and passes them to the popup layer
 * through one helper. The methods are mostly thin wrappers; showBoost and connectionLost first
 * decide whether a popup is made, and showXPGained goes to the HUD's particles instead. The shared
 * state is the single object and the flag for the connection notice. The static operations do not
 * use the object, so they also work before create and after destroy.
 */
#include "ui/popup/GamePopups.h"

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "firebase/FCMMessage.h"
#include "model/SimpleItem.h"
#include "model/TrackModel.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/popup/ConnectionPopup.h"
#include "ui/popup/FetchAdRewardPopup.h"
#include "ui/popup/GotBoostedPopup.h"
#include "ui/popup/InputPopup.h"
#include "ui/popup/InvoicePopup.h"
#include "ui/popup/PriceQuestionPopup.h"
#include "ui/popup/ItemBoughtPopup.h"
#include "ui/popup/LevelUpPopup.h"
#include "ui/popup/ResourceRewardPopup.h"
#include "ui/popup/TrackUpgradedPopup.h"

namespace {
// A popup dropped here runs none of its callbacks, so a caller waiting for a confirm hears
// nothing.
void queue(platform::DisplayObjectPtr popup) {
  if (LayerContext* layers = LayerContext::Instance()) {
    layers->showPopup(std::move(popup));
  } else {
    Logger::LogWarning("popup dropped: no layers");
  }
}
}  // namespace

void GamePopups::create() {
  // A repeated create keeps the existing object, so pointers handed out by Instance() stay valid.
  if (!_instance) _instance = std::make_unique<GamePopups>();
}

void GamePopups::destroy() {
  // connectionLost can still be called once the object is gone; with the flag cleared it gives up
  // at once.
  _connectionNotice = false;
  _instance.reset();
}

void GamePopups::showXPGained() {
  // Does nothing, and logs nothing, while there is no HUD or it has no particles.
  if (PlayerHUD* hud = PlayerHUD::Instance())
    if (hud->hudParticles()) hud->hudParticles()->showXPGained();
}

void GamePopups::showAdReward() { queue(std::make_shared<FetchAdRewardPopup>()); }

// Push messages come from outside the game: only a checked one is shown.
void GamePopups::showBoost(const FCMMessage& message) {
  // The popup is built from the checked copy, not from the message itself.
  if (auto checked = GotBoostedPopup::check(message)) queue(std::make_shared<GotBoostedPopup>(*checked));
}

void GamePopups::connectionLost(std::function<void()> retry, std::function<void()> giveUp) {
  // The layers are tested here although queue does so too: a notice dropped there would call
  // neither retry nor giveUp, and the request would be left without an outcome.
  if (!LayerContext::Instance() || !_connectionNotice) {
    if (giveUp) giveUp();
    return;
  }
  queue(std::make_shared<ConnectionPopup>(std::move(retry), std::move(giveUp)));
}

void GamePopups::openNamePopup(std::function<void(const std::string&)> onText) {
  queue(std::make_shared<InputPopup>(UILoca::text("headline.changename"), std::move(onText), "", 4, 20, false));
}

void GamePopups::showInvoice(const Resources& price, double fillUpPremium, bool canFillUp,
                             std::function<void()> confirm) {
  // confirm passes into the popup and is not called here.
  queue(std::make_shared<InvoicePopup>(price, fillUpPremium, canFillUp, std::move(confirm)));
}

void GamePopups::showPriceQuestion(const Resources& price, const std::string& nameKey, std::function<void()> confirm) {
  queue(std::make_shared<PriceQuestionPopup>(price, nameKey, std::move(confirm)));
}

void GamePopups::showTrackUpgraded(std::shared_ptr<TrackModel> oldModel, std::shared_ptr<TrackModel> newModel) {
  queue(std::make_shared<TrackUpgradedPopup>(oldModel, newModel));
}

void GamePopups::showItemBought(const SimpleItem& item) { queue(std::make_shared<ItemBoughtPopup>(item)); }

void GamePopups::showLevelUpPopup(int32_t newLevel, const Resources& reward) {
  queue(std::make_shared<LevelUpPopup>(newLevel, reward));
}

void GamePopups::showResourceRewardPopup(const Resources& reward) {
  // FetchAdRewardPopup queues the same kind of popup without going through here, so a change to
  // how rewards are shown concerns both places.
  queue(std::make_shared<ResourceRewardPopup>(reward));
}
