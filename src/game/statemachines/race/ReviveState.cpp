/*
 * Puts a stuck car back and returns to the race. enter either resets the car at once or calls
 * offerOptions, which looks for a rescue item and opens the rescue or the purchase popup. onRescue
 * consumes the item and ends in resetCar, which requests the way back to Race.
 */
#include "statemachines/race/ReviveState.h"

#include "controller/ControllerCollection.h"
#include "controller/RaceTimeController.h"
#include "controller/RescueItemHelper.h"
#include "controller/car/CarPlacement.h"
#include "controller/finish/IRaceServer.h"
#include "controller/view/IRacePopups.h"
#include "core/logging/Logger.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "model/car/CarModel.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/SharedIngameData.h"

void ReviveState::enter(const std::any& data) {
  GiveUpState::enter(data);
  RaceEnvironment& e = env();
  auto player = e.player ? e.player() : nullptr;
  TrackModel* track = _data->raceTrackModel();
  // False when the player, the track or the player's track id is missing, so an unknown owner does
  // not count as the own track.
  const bool ownTrack = player && player->trackId() && track && track->uid() == *player->trackId();
  e.services.raise("ks_reset_rot");
  if (!e.services.finished("quests") || ownTrack || !e.popups) {
    resetCar();
    return;
  }
  offerOptions();
}

void ReviveState::offerOptions() {
  if (!current()) return;
  RaceEnvironment& e = env();
  auto player = e.player ? e.player() : nullptr;
  auto found = player ? RescueItemHelper::find(*player, e.catalogueItem) : RescueItemHelper::Found{};
  auto giveUp = [this] { onGiveUp(); };
  if (found) {
    e.popups->showRescue(
        found.owned->id(), found.owned->stack(), giveUp, [this] { onRescue(); }, giveUp);
  } else {
    _data->controllerCollection->raceTimeController()->toggleClock(false);
    e.popups->showPurchaseRescue(
        giveUp,
        [this] {
          // The popup may answer after the state was left. Otherwise the search starts over: an
          // item found now opens the rescue popup, none opens the purchase popup again.
          if (!current()) return;
          _data->controllerCollection->raceTimeController()->toggleClock(true);
          offerOptions();
        },
        giveUp);
  }
}

void ReviveState::onRescue() {
  if (!current()) return;
  RaceEnvironment& e = env();
  auto player = e.player ? e.player() : nullptr;
  // Looked up again instead of kept from offerOptions, because the item may have changed while the
  // popup was open.
  auto found = player ? RescueItemHelper::find(*player, e.catalogueItem) : RescueItemHelper::Found{};
  if (!found || !e.server) {
    // The item is gone (the player model was replaced meanwhile): offer again.
    Logger::LogWarning("rescue: no rescue item any more");
    offerOptions();
    return;
  }
  RescueItemHelper::consume(*e.server, found.owned);
  resetCar();
}

void ReviveState::resetCar() {
  RaceEnvironment& e = env();
  e.services.raise("onata");
  e.services.raise(RESCUED);
  // Without a car body only the placement is skipped; the race still resumes.
  if (CarModel* car = _data->carModel.get(); car && car->carBody()) {
    CarPlacement::reviveReset(*car->carBody(), car->axleDatas());
  }
  e.services.raise("ks_reset_rot");
  // Comes last because the transition can end this state, and exit clears the _data read above.
  request(RaceTransitions::ON_PLAYER_RIVIVED);
}
