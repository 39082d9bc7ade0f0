/*
 * Runs the purchases, from the price check to the server call and the update of the local models.
 * Each purchase hands its server call as a callback to checkForInvoice, some by way of a question
 * about mixed prices, and the callback runs at once or after the player confirms a popup. The
 * server's reply then replaces the local track, car or player, and an event tells the rest of the
 * game, except after a skipped track, where the caller's callback gets the next ticket. Nothing
 * here deducts a price locally; the balance changes when the player model is reloaded or replaced.
 */
#include "helper/PurchaseHelper.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "helper/IPurchasePopups.h"
#include "model/BuildableTrackPart.h"
#include "model/GameRules.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/SimpleItem.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarPartDefinition.h"
#include "serverapi/ServerAPI.h"
#include "sfx/SoundContext.h"
#include "sfx/SoundID.h"

namespace {
ServerAPI* serverOrLog(const char* what) {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) Logger::LogError(std::string(what) + ": no server client");
  return api;
}

// Without an application context done is dropped, so an event raised inside it is not sent either.
void reloadPlayer(std::function<void()> done = {}, bool silent = false) {
  if (ApplicationContext* app = ApplicationContext::Instance()) app->updateMyPlayerModel(std::move(done), silent);
}

// Listeners must unpack data with the exact type put in: int for TRACKPART_BOUGHT, a shared
// CarDefinition for CAR_BOUGHT, std::string for the two car part events.
void raise(const char* name, std::any data = {}) {
  GlobalEventDispatcher::Instance().dispatchEventWith(name, false, std::move(data));
}

// Puts a track of a reply into the catalogue; a reply without an id is logged.
void storeTrack(const std::shared_ptr<TrackModel>& track) {
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return;
  if (track->uid().empty()) {
    Logger::LogError("purchase: the reply's track has no id, not stored");
    return;
  }
  // Replaces the entry under the same id; whoever still holds the old shared model keeps the old
  // state.
  ctx->trackModels()[track->uid()] = track;
}

// A price of 500 with 300 held leaves 200 to fill up; with 500 or more held the result is 0, so a
// surplus never lowers the fill-up.
double shortfall(double price, double held) { return price > held ? price - held : 0; }
}  // namespace

Resources PurchaseHelper::held() {
  ApplicationContext* app = ApplicationContext::Instance();
  if (!app || !app->playerModel()) return {};
  return app->playerModel()->resources();
}

double PurchaseHelper::inPremium(const Resources& amount) {
  GameContext* ctx = GameContext::Instance();
  if (ctx && ctx->gameRules()) return ctx->gameRules()->getInPremium(amount);
  static const GameRules noRates;  // every rate missing: one to one
  return noRates.getInPremium(amount);
}

Resources PurchaseHelper::getSkipCost(const Resources& outcome) { return outcome.multiply(0.1); }

// Holding exactly the price is enough in each currency.
bool PurchaseHelper::canAffordWithoutFillingUpWithPremium(const Resources& price) {
  const Resources h = held();
  return !(price.currencyA > h.currencyA || price.currencyB > h.currencyB || price.premium > h.premium);
}

bool PurchaseHelper::canAffordWithFillingUpWithPremium(const Resources& price) {
  const Resources h = held();
  // Energy cannot be filled up with energy: the price's own energy and the
  // fill-up of both currencies must together fit into what is held.
  const double fillUp = inPremium(Resources(shortfall(price.currencyA, h.currencyA), 0, 0)) +
                        inPremium(Resources(0, shortfall(price.currencyB, h.currencyB), 0));
  // With 10 premium held, a price of 4 premium and a fill-up of 5, 1 is left and the purchase can
  // go ahead; a fill-up of 7 would give -1.
  return h.premium - price.premium - fillUp >= 0;
}

// Unlike the check above, this also counts the missing premium itself, so the invoice amount
// covers all three shortfalls.
double PurchaseHelper::getFillUpPremium(const Resources& price) {
  const Resources h = held();
  return inPremium(Resources(shortfall(price.currencyA, h.currencyA), 0, 0)) +
         inPremium(Resources(0, shortfall(price.currencyB, h.currencyB), 0)) +
         inPremium(Resources(0, 0, shortfall(price.premium, h.premium)));
}

// The single gate before a server call: fineCB runs synchronously when the price is covered,
// otherwise it is handed to the invoice popup. Without popups it is dropped and nothing is bought.
void PurchaseHelper::checkForInvoice(const Resources& price, std::function<void()> fineCB) {
  if (canAffordWithoutFillingUpWithPremium(price)) {
    if (fineCB) fineCB();
    return;
  }
  if (!_popups) {
    Logger::LogWarning("invoice: no popups installed, nothing bought");
    return;
  }
  _popups->showInvoice(price, getFillUpPremium(price), canAffordWithFillingUpWithPremium(price), std::move(fineCB));
}

void PurchaseHelper::askForSeveralCurrencies(const Resources& price, const std::string& nameKey,
                                             std::function<void()> fineCB) {
  // A price in one currency, or a free item, skips the question and goes straight to the invoice
  // check.
  if (price.getAboveZeroCount() <= 1) {
    checkForInvoice(price, std::move(fineCB));
    return;
  }
  if (!_popups) {
    Logger::LogWarning("price question: no popups installed, nothing bought");
    return;
  }
  // The balance is checked only after the player's yes, so an invoice can follow the question. The
  // callback is moved out of the closure, which is why confirm may run just once.
  _popups->showPriceQuestion(price, nameKey,
                             [price, cb = std::move(fineCB)]() mutable { checkForInvoice(price, std::move(cb)); });
}

void PurchaseHelper::extendRaceTrack(const std::shared_ptr<TrackModel>& trackModel) {
  if (!trackModel) return;
  checkForInvoice(trackModel->costNextSegment(), [] {
    ServerAPI* api = serverOrLog("extendRaceTrack");
    if (!api) return;
    api->upgradeRaceTrack([](const nlohmann::json& reply) {
      reloadPlayer();
      auto newModel = std::make_shared<TrackModel>(&reply);
      std::shared_ptr<TrackModel> oldModel;
      if (GameContext* ctx = GameContext::Instance()) {
        // The old model must be looked up before storeTrack overwrites the entry, or the popup
        // would get the new track twice. It stays null when no track is stored under that id.
        auto it = ctx->trackModels().find(newModel->uid());
        if (it != ctx->trackModels().end()) oldModel = it->second;
      }
      storeTrack(newModel);
      if (_popups) _popups->showTrackUpgraded(oldModel, newModel);
      if (showXPGained) showXPGained();
      raise(TRACK_EXTENDED);
    });
  });
}

void PurchaseHelper::buyTrackPart(const std::string& partId, int segmentIndex) {
  GameContext* ctx = GameContext::Instance();
  auto part = ctx ? ctx->getBuildableTrackPart(partId) : nullptr;
  if (!part) {
    Logger::LogError("buyTrackPart: no track part " + partId + " in the catalogue");
    return;
  }
  // Only the id and the segment index are captured, so the server call does not depend on the
  // catalogue entry still being there.
  checkForInvoice(part->cost(), [partId, segmentIndex] {
    ServerAPI* api = serverOrLog("buyTrackPart");
    if (!api) return;
    api->buyTrackPart(partId, segmentIndex, [segmentIndex](const nlohmann::json& reply) {
      auto track = std::make_shared<TrackModel>(&reply);
      storeTrack(track);
      // Raised from the reload's callback, whereas extendRaceTrack raises its event without
      // waiting for the reload.
      reloadPlayer([segmentIndex] { raise(TRACKPART_BOUGHT, segmentIndex); });
    });
  });
}

void PurchaseHelper::buyCar(const std::string& carId) {
  GameContext* ctx = GameContext::Instance();
  std::shared_ptr<CarDefinition> onSale;
  if (ctx) {
    // The sale catalogue is searched by car model id, while the bought car is stored below under
    // its own db id, so two cars of one model do not overwrite each other.
    auto it = ctx->availableCarDefinitions().find(carId);
    if (it != ctx->availableCarDefinitions().end()) onSale = it->second;
  }
  if (!onSale) {
    Logger::LogError("buyCar: car " + carId + " is not on sale");
    return;
  }
  askForSeveralCurrencies(onSale->cost(), onSale->locaKey().value_or("") + ".title", [carId] {
    ServerAPI* api = serverOrLog("buyCar");
    if (!api) return;
    api->buyCar(carId, [](const nlohmann::json& reply) {
      auto car = std::make_shared<CarDefinition>();
      car->initFromObject(&reply);
      if (!car->dbId()) {
        Logger::LogError("buyCar: the reply's car has no id");
      } else if (GameContext* c = GameContext::Instance()) {
        c->carDefinitions()[*car->dbId()] = car;
      }
      reloadPlayer([car] { raise(CAR_BOUGHT, car); });
    });
  });
}

void PurchaseHelper::upgradeCar(const std::shared_ptr<CarDefinition>& carDef,
                                const std::shared_ptr<CarPartDefinition>& cpd) {
  if (!carDef || !cpd || cpd->level() >= cpd->maxLevel()) return;
  // Taken before the level is raised, so the check uses the cost of the step being bought.
  const Resources price = cpd->upgradeCost();
  checkForInvoice(price, [carDef, cpd] {
    ServerAPI* api = serverOrLog("upgradeCar");
    if (!api) return;
    // Read when the purchase goes ahead, not when it was requested, because a popup may have been
    // open in between.
    const int32_t before = cpd->level();
    const std::string type = cpd->type().value_or("");
    // Shown at once; taken back below when the server refuses.
    cpd->setLevel(before + 1);
    if (showXPGained) showXPGained();
    raise(CAR_PART_UPGRADED, type);
    api->upgradeCarPart(
        carDef->dbId().value_or(""), type,
        [carDef](const nlohmann::json& reply) {
          // Fills the existing object instead of storing a new one, so every holder of carDef sees
          // the server's state.
          carDef->initFromObject(&reply);
          if (SoundContext* sound = SoundContext::Instance()) sound->playSound(SoundID::GARAGE);
          reloadPlayer({}, true);
        },
        [cpd, before, type](const nlohmann::json& error) {
          ServerAPI::genError(error);
          // Going from 3 to 4, a refusal sets 3 again; if the level is no longer 4 by then,
          // something else has changed it and that value is kept.
          if (cpd->level() == before + 1) cpd->setLevel(before);
          Logger::Log("car part upgrade failed, level restored: " + type);
          raise(CAR_PART_UPGRADE_FAILED, type);
        });
  });
}

void PurchaseHelper::buyItem(const std::string& itemId) {
  GameContext* ctx = GameContext::Instance();
  auto item = ctx && ctx->availableItems() ? ctx->availableItems()->getItemById(itemId) : nullptr;
  if (!item) Logger::LogCrash("Can't buy item " + itemId);
  // A copy of id and stack, so the popup shows what was ordered even if the catalogue changes
  // before the reply arrives.
  const SimpleItem bought(item->id(), item->stack());
  askForSeveralCurrencies(item->getCost(), "item.headline." + itemId, [itemId, bought] {
    ServerAPI* api = serverOrLog("buyItem");
    if (!api) return;
    api->buyItem(itemId, [bought](const nlohmann::json& reply) {
      // This reply carries the whole player, which replaces the reload used by the other
      // purchases. Without it the track, the popup and the event are skipped too.
      auto player = reply.is_object() ? reply.find("player") : reply.end();
      if (player == reply.end() || !player->is_object()) {
        Logger::LogError("buyItem: the reply carries no player");
        return;
      }
      if (ApplicationContext* app = ApplicationContext::Instance()) {
        app->setPlayerModel(std::make_shared<PlayerModel>(&*player));
      }
      // The track is optional in the reply, and its absence is no error.
      auto track = reply.find("track");
      if (track != reply.end() && track->is_object()) {
        storeTrack(std::make_shared<TrackModel>(&*track));
      }
      if (_popups) _popups->showItemBought(bought);
      raise(ITEM_BOUGHT);
    });
  });
}

void PurchaseHelper::skipTrack(const TicketModel& ticket, std::function<void(std::shared_ptr<TicketModel>)> skippedCB) {
  // The price is worked out here, so the ticket reference need not outlive the call while a popup
  // waits.
  const Resources price = getSkipCost(ticket.outcome().value_or(Resources()));
  checkForInvoice(price, [cb = std::move(skippedCB)] {
    ServerAPI* api = serverOrLog("skipTrack");
    if (!api) return;
    api->skipTrack([cb](const nlohmann::json& reply) {
      auto next = std::make_shared<TicketModel>(&reply);
      reloadPlayer();
      if (cb) cb(next);
    });
  });
}
