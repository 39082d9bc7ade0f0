#include "serverapi/TrackFinisher.h"

#include <nlohmann/json.hpp>

#include "core/logging/Logger.h"
#include "ghostcar/GhostRecordingCheck.h"
#include "model/TrackModel.h"
#include "serverapi/GhostCarUploader.h"
#include "serverapi/RaceServerResult.h"
#include "serverapi/ServerAPI.h"

TrackFinisher::TrackFinisher() = default;
TrackFinisher::~TrackFinisher() = default;

void TrackFinisher::sendFinish(const std::string& ticketId, double time, const std::string& carDbId,
                               const GhostCarStepList& ghost, const nlohmann::json& style) {
  _result.reset();
  _waiting = nullptr;
  // A recording with samples that are not numbers would reach the server
  // as nulls: the result goes, the ghost does not.
  if (const std::string why = GhostRecordingCheck::nonFiniteSample(ghost); !why.empty()) {
    Logger::LogError("ghost of the race not uploaded: " + why);
    _uploader.reset();
  } else {
    _uploader = std::make_shared<GhostCarUploader>(ghost);
  }
  const int serial = ++_serial;
  if (ServerAPI* api = ServerAPI::Instance()) {
    api->finishRaceTrack(ticketId, time, carDbId, style,
                         [this, serial](const nlohmann::json& r) { onReply(r, serial); });
  }
}

void TrackFinisher::sendFinishTutorial(const std::string& tutorialId, double time, const nlohmann::json& style) {
  _result.reset();
  _waiting = nullptr;
  _uploader.reset();
  const int serial = ++_serial;
  if (ServerAPI* api = ServerAPI::Instance()) {
    api->finishTutorial(tutorialId, time, style, [this, serial](const nlohmann::json& r) { onReply(r, serial); });
  }
}

void TrackFinisher::onReply(const nlohmann::json& reply, int serial) {
  if (serial != _serial) return;
  _result = RaceServerResult::fromReply(reply);
  if (!_result) {
    // A finish reply without the player cannot make a result: treated like a
    // request that failed, so the player sees the server error instead of
    // a silent return to the menu.
    Logger::LogError("finish reply without \"player\"");
    _uploader.reset();
    _waiting = nullptr;
    KestrunRequest::reportGiveUp(ServerError("finish reply without player", "finishrace", "badreply"));
    return;
  }
  if (_uploader && _result->ghostId && _result->updatedTrack) {
    _uploader->startUpload(_result->updatedTrack->uid(), *_result->ghostId);
  }
  if (_waiting) {
    Finished cb = std::move(_waiting);
    _waiting = nullptr;
    auto result = _result;
    _result.reset();
    _uploader.reset();  // the upload goes on by itself
    cb(result);
  }
}

void TrackFinisher::tellMeWhenItsDone(Finished onFinished) {
  if (_result) {
    onFinished(_result);
    return;
  }
  _waiting = std::move(onFinished);
  if (ServerAPI* api = ServerAPI::Instance()) api->dispatchEventWith(ServerAPI::IS_LOADING);
}
