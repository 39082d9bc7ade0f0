/*
 * Asks the server for a track and puts the model into the game context under its uid before the
 * caller's callback runs.
 */
#include "serverapi/TrackLoader.h"

#include "context/GameContext.h"
#include "core/logging/Logger.h"
#include "model/TrackModel.h"
#include "serverapi/ServerAPI.h"

void TrackLoader::loadTrack(const std::string& trackid, int ghostCount, Finished finishedCB) {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::LogError("TrackLoader: no server client");
    return;
  }
  api->loadTrackModel(trackid, ghostCount, [cb = std::move(finishedCB)](const nlohmann::json& reply) {
    auto track = std::make_shared<TrackModel>(&reply);
    // An empty uid would be a useless map key, but the caller still receives the model.
    if (track->uid().empty()) {
      Logger::LogError("TrackLoader: the track reply has no id, not stored");
    } else if (GameContext* ctx = GameContext::Instance()) {
      ctx->trackModels()[track->uid()] = track;
    }
    if (cb) cb(track);
  });
}
