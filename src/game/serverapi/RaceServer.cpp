/*
 * Passes race results, tutorial, ad and item reports to the server client, and car reloads to the
 * game catalogue's car loader. Without a server client the reports are dropped and their callbacks
 * are not called, whereas tellMeWhenItsDone and reloadCar still answer their caller.
 */
#include "serverapi/RaceServer.h"

#include <nlohmann/json.hpp>

#include "context/GameContext.h"
#include "core/logging/Logger.h"
#include "ghostcar/GhostCarStepList.h"
#include "serverapi/CarLoader.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/TrackFinisher.h"

void RaceServer::sendFinish(const std::string& ticketId, double time, const std::string& carDbId,
                            const nlohmann::json& ghost, const nlohmann::json& styles) {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  // The recording is a local that ends with this call, so the track finisher must not keep a
  // reference to it.
  GhostCarStepList recording(&ghost);
  api->trackFinisher().sendFinish(ticketId, time, carDbId, recording, styles);
}

void RaceServer::sendFinishTutorial(const std::string& tutorialId, double time, const nlohmann::json& styles) {
  if (ServerAPI* api = ServerAPI::Instance()) api->trackFinisher().sendFinishTutorial(tutorialId, time, styles);
}

void RaceServer::tellMeWhenItsDone(std::function<void(std::shared_ptr<RaceServerResult> result)> cb) {
  if (!cb) return;
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    // Null stands for no server client; the callback then runs before this method returns.
    cb(nullptr);
    return;
  }
  api->trackFinisher().tellMeWhenItsDone(std::move(cb));
}

void RaceServer::finishTutorialId(const std::string& id) {
  // The reply is ignored.
  if (ServerAPI* api = ServerAPI::Instance()) api->finishTutorialId(id, [](const nlohmann::json&) {});
}

void RaceServer::watchedAdAfterRace(const std::string& ticketId, Reply cb) {
  if (ServerAPI* api = ServerAPI::Instance()) api->watchedAdAfterRace(ticketId, std::move(cb));
}

void RaceServer::consumeItem(const std::string& itemId, Reply cb) {
  if (ServerAPI* api = ServerAPI::Instance()) api->consumeItem(itemId, std::move(cb));
}

void RaceServer::reloadCar(const std::string& carDbId, std::function<void()> done) {
  GameContext* game = GameContext::Instance();
  if (!game) {
    Logger::LogWarning("reloadCar: no game catalogue");
    // Called although nothing was loaded, so a caller waiting for the reload can go on.
    if (done) done();
    return;
  }
  game->carLoader().loadCars({carDbId}, std::move(done));
}
