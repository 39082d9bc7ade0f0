/*
 * Creates the popups of a race and hands them to LayerContext. Most go through show, which reports
 * a close without an answer to closedCB. When a popup cannot be shown, the same callback runs at
 * once, so the caller still hears an outcome.
 */
#include "ui/popup/race/GameRacePopups.h"

#include <memory>

#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "model/InventoryItem.h"
#include "ui/popup/WatchAdForRaceBonusPopup.h"
#include "ui/popup/race/PauseGamePopup.h"
#include "ui/popup/race/PurchaseRescuePopup.h"
#include "ui/popup/race/RaceTimeoutPopup.h"
#include "ui/popup/race/RescuePopup.h"

namespace {
// Queues the popup; closedCB runs when it closes without an answer.
template <typename P>
void show(const std::shared_ptr<P>& popup, IRacePopups::Callback closedCB) {
  // The popup holds this listener, so the listener takes a raw pointer: a captured shared_ptr
  // would make the popup own itself and it would never be freed.
  P* raw = popup.get();
  popup->addEventListener(IPopup::POPUP_CLOSE, [raw, closedCB](platform::Event&) {
    if (!raw->answered() && closedCB) closedCB();
  });
  if (LayerContext* layers = LayerContext::Instance()) {
    layers->showPopup(popup);
  } else if (closedCB) {
    // The listener took its own copy of closedCB, so this one is still usable here.
    closedCB();
  }
}
}  // namespace

void GameRacePopups::showPause(Callback giveUpCB, Callback closedCB) {
  // The first callback is left empty; a close without an answer reaches closedCB through the
  // listener in show.
  show(std::make_shared<PauseGamePopup>(Callback{}, std::move(giveUpCB)), std::move(closedCB));
}

void GameRacePopups::showRescue(const std::string& itemId, int stack, Callback giveUpCB, Callback rescueCB,
                                Callback closedCB) {
  GameContext* game = GameContext::Instance();
  auto item = game ? game->getCatalogueItem(itemId) : nullptr;
  if (!item) {
    Logger::LogError("race: the rescue item " + itemId + " is not in the catalogue");
    if (closedCB) closedCB();
    return;
  }
  // The stack is set on a clone, so the item in the catalogue keeps its own count.
  auto copy = item->clone();
  copy->setStack(stack);
  show(std::make_shared<RescuePopup>(std::move(giveUpCB), std::move(rescueCB), *copy), std::move(closedCB));
}

void GameRacePopups::showPurchaseRescue(Callback giveUpCB, Callback shoppingDoneCB, Callback closedCB) {
  show(std::make_shared<PurchaseRescuePopup>(std::move(giveUpCB), std::move(shoppingDoneCB)), std::move(closedCB));
}

void GameRacePopups::showTimeout(Callback giveUpCB, Callback closedCB) {
  show(std::make_shared<RaceTimeoutPopup>(std::move(giveUpCB)), std::move(closedCB));
}

void GameRacePopups::showWatchAdForRaceBonus(Callback yesCB, Callback noCB) {
  // This one does not go through show: the popup itself runs noCB on a close without a yes, and a
  // listener would report it a second time.
  if (LayerContext* layers = LayerContext::Instance()) {
    layers->showPopup(std::make_shared<WatchAdForRaceBonusPopup>(std::move(yesCB), std::move(noCB)));
  } else if (noCB) {
    noCB();
  }
}
