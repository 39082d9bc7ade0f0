/*
 * Connects a race to the running game by filling its RaceEnvironment. The HUD, lights, popups and
 * result callbacks are set unconditionally, while the tap offer, input, cinema and view makers are
 * defaults for fields the caller left empty. The environment receives raw pointers to members and
 * callbacks that capture this, so this object has to outlive the race's use of it. install()
 * reduces the top bar to its back button, and close() brings the rest back.
 */
#include "statemachines/game/GameRaceScreens.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "controller/view/null/ArrowKeyRaceInput.h"
#include "controller/view/null/NullCarView.h"
#include "controller/view/null/NullRaceCinema.h"
#include "controller/view/null/NullRaceViewFactory.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "gameservice/GameServiceContext.h"
#include "model/FinishedRaceData.h"
#include "model/PlayerModel.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "rating/RatingContext.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/TicketLoader.h"
#include "statemachines/race/RaceEnvironment.h"
#include "trackprocessor/TrackBuildEnvironment.h"
#include "ui/animation/TrackFinishedParticleTrigger.h"
#include "ui/animation/WinningAnimation.h"
#include "ui/finishcelebration/RaceFinishedUI.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/popup/race/GameRacePopups.h"
#include "ui/racehud/GameRaceHud.h"
#include "ui/racelight/GameStartLights.h"
#include "ui/stateui/LoadingWithHintsUI.h"

GameRaceScreens::GameRaceScreens()
    : _hud(std::make_unique<GameRaceHud>()),
      _lights(std::make_unique<GameStartLights>()),
      _popups(std::make_unique<GameRacePopups>()) {}

// The owner may have called close() already, so each step in there has to bear a second run.
GameRaceScreens::~GameRaceScreens() { close(); }

void GameRaceScreens::install(RaceEnvironment& env) {
  // The race shows its own HUD: the top bar keeps only its back button.
  if (PlayerHUD* bar = PlayerHUD::Instance()) bar->toggleAllButBackButton(false);
  env.hud = _hud.get();
  env.startLights = _lights.get();
  env.popups = _popups.get();
  env.clockView = _hud->clock();
  if (!env.offerTap) {
    env.offerTap = [](std::function<void()> onTap) {
      // The loading screen goes away before onTap runs, so whatever the tap starts isn't covered
      // by it.
      LoadingWithHintsUI::offerTap([onTap] {
        LoadingWithHintsUI::destroy();
        if (onTap) onTap();
      });
    };
  }
  if (!env.input) {
    LayerContext* layers = LayerContext::Instance();
    _keys = std::make_unique<ArrowKeyRaceInput>(layers ? layers->stage() : nullptr);
    env.input = _keys.get();
  }
  // A caller with its own makeCinema skips this whole block, so it also has to supply views and
  // makeCarView itself.
  if (!env.makeCinema) {
    // The track's bodies need the server's surface types and the items.
    if (GameContext* game = GameContext::Instance()) {
      // Filled only when empty, so values set before, for instance by the race state, stay in
      // place.
      if (TrackBuildEnvironment::trackTypes.empty()) TrackBuildEnvironment::trackTypes = game->trackTypes();
      if (!TrackBuildEnvironment::availableItems) TrackBuildEnvironment::availableItems = game->availableItems();
    }
    _nullViews = std::make_unique<NullRaceViewFactory>();
    // The lambda below takes a plain pointer because std::function needs a copyable callable,
    // which a captured unique_ptr would prevent. _nullViews keeps the factory alive for it.
    NullRaceViewFactory* views = _nullViews.get();
    if (!env.views) env.views = views;
    env.makeCinema = [views](std::shared_ptr<TrackModel> track, CarModel&) {
      return std::make_unique<NullRaceCinema>(*track, *views);
    };
    if (!env.makeCarView) env.makeCarView = [](CarModel& car) { return std::make_unique<NullCarView>(car); };
  }
  env.playWinningAnimation = [this](int position, bool ownTrack, std::function<void()> onEnd) {
    // Ends an animation still running, so two of them don't overlap.
    stopWinning();
    LayerContext* layers = LayerContext::Instance();
    if (!layers) {
      // With no layers there is nothing to play on; onEnd is called at once, so a caller waiting
      // for the end still goes on.
      if (onEnd) onEnd();
      return;
    }
    _fireworks = std::make_unique<TrackFinishedParticleTrigger>();
    _winning = std::make_unique<WinningAnimation>(layers->layerGame().get(), position, ownTrack, std::move(onEnd));
    _winning->start();
  };
  env.stopWinningAnimation = [this] { stopWinning(); };
  env.showResults = [](std::shared_ptr<FinishedRaceData> data) {
    // The results count the money into the top bar's counters.
    if (PlayerHUD* bar = PlayerHUD::Instance()) bar->toggleAllButBackButton(true);
    RaceFinishedUI::create(std::move(data));
  };
  env.closeResults = [] { RaceFinishedUI::close(); };

  // What a finish hands back, so the garage and the own track show it.
  env.trackUpdated = [](std::shared_ptr<TrackModel> track) {
    GameContext* game = GameContext::Instance();
    if (!game || !track || track->uid().empty()) return;
    // Replaces the entry in the map that ownTrackModel() searches, so its next lookup of this id
    // returns the new model.
    game->trackModels()[track->uid()] = std::move(track);
  };
  env.carUpdated = [](std::shared_ptr<CarDefinition> car) {
    GameContext* game = GameContext::Instance();
    if (!car) return;
    // The id is the map key, so a car without one can't be stored; it is logged even when there is
    // no game context.
    if (!car->dbId()) {
      Logger::LogError("race: the finish reply's car has no id, not stored");
    } else if (game) {
      game->carDefinitions()[*car->dbId()] = car;
    }
  };
  // Reacts to two names, "firstplace" and "boosttrack"; other names pass without effect.
  env.achievement = [](const std::string& which) {
    GameServiceContext* services = GameServiceContext::Instance();
    if (!services) return;
    if (which == "firstplace") services->incrementFirstPlace();
    if (which == "boosttrack") services->incrementBoostTrack();
  };
  env.preloadTicket = [](const std::optional<std::string>& ticketId) {
    ServerAPI* api = ServerAPI::Instance();
    if (!api) return;
    api->ticketLoader().loadTicket(ticketId, true, [](std::shared_ptr<TicketModel> ticket) {
      // The context and the player are looked up when the ticket arrives, not when it is
      // requested, as either may have changed in between.
      ApplicationContext* app = ApplicationContext::Instance();
      if (!ticket || !ticket->id() || !app || !app->playerModel()) return;
      app->playerModel()->setRandomTicketId(ticket->id());
    });
  };
  env.racePromoted = [] {
    // The development build asks for no rating.
    if (DeviceType::isWindows()) return;
    if (RatingContext* rating = RatingContext::Instance()) rating->promote();
  };
}

// Disposes each object before freeing it and leaves both pointers empty, so calling this with
// nothing playing is harmless.
void GameRaceScreens::stopWinning() {
  if (_winning) _winning->dispose();
  _winning.reset();
  if (_fireworks) _fireworks->dispose();
  _fireworks.reset();
}

void GameRaceScreens::close() {
  if (PlayerHUD* bar = PlayerHUD::Instance()) bar->toggleAllButBackButton(true);
  // Also covers a race left in the middle of its winning animation.
  stopWinning();
  RaceFinishedUI::close();
  if (_lights) _lights->hide();
  if (_hud) _hud->close();
}
