#include "statemachines/game/GameRaceScreens.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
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
#include "ui/animation/TrackFinishedParticleTrigger.h"
#include "ui/animation/WinningAnimation.h"
#include "ui/finishcelebration/RaceFinishedUI.h"
#include "ui/popup/race/GameRacePopups.h"
#include "ui/racehud/GameRaceHud.h"
#include "ui/racelight/GameStartLights.h"

GameRaceScreens::GameRaceScreens()
    : _hud(std::make_unique<GameRaceHud>()),
      _lights(std::make_unique<GameStartLights>()),
      _popups(std::make_unique<GameRacePopups>()) {}

GameRaceScreens::~GameRaceScreens() { close(); }

void GameRaceScreens::install(RaceEnvironment& env) {
  env.hud = _hud.get();
  env.startLights = _lights.get();
  env.popups = _popups.get();
  env.clockView = _hud->clock();
  env.playWinningAnimation = [this](int position, bool ownTrack, std::function<void()> onEnd) {
    stopWinning();
    LayerContext* layers = LayerContext::Instance();
    if (!layers) {
      if (onEnd) onEnd();
      return;
    }
    _fireworks = std::make_unique<TrackFinishedParticleTrigger>();
    _winning = std::make_unique<WinningAnimation>(layers->layerGame().get(), position, ownTrack, std::move(onEnd));
    _winning->start();
  };
  env.stopWinningAnimation = [this] { stopWinning(); };
  env.showResults = [](std::shared_ptr<FinishedRaceData> data) { RaceFinishedUI::create(std::move(data)); };
  env.closeResults = [] { RaceFinishedUI::close(); };

  // What a finish hands back, so the garage and the own track show it.
  env.trackUpdated = [](std::shared_ptr<TrackModel> track) {
    GameContext* game = GameContext::Instance();
    if (!game || !track || track->uid().empty()) return;
    game->trackModels()[track->uid()] = std::move(track);
  };
  env.carUpdated = [](const nlohmann::json& reply) {
    auto car = std::make_shared<CarDefinition>();
    car->initFromObject(&reply);
    GameContext* game = GameContext::Instance();
    if (!car->dbId()) {
      Logger::LogError("race: the finish reply's car has no id, not stored");
    } else if (game) {
      game->carDefinitions()[*car->dbId()] = car;
    }
  };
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

void GameRaceScreens::stopWinning() {
  if (_winning) _winning->dispose();
  _winning.reset();
  if (_fireworks) _fireworks->dispose();
  _fireworks.reset();
}

void GameRaceScreens::close() {
  stopWinning();
  RaceFinishedUI::close();
  if (_lights) _lights->hide();
  if (_hud) _hud->close();
}
