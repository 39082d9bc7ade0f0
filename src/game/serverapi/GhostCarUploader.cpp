/*
 * Splits a recording into batches and posts them one at a time, the front batch being removed only
 * when its request succeeds. Each success or give-up schedules the next step through delayedCall,
 * and an empty batch list makes sendNext dispose the uploader. The callbacks hold weak pointers,
 * while _self keeps the object alive between startUpload and dispose.
 */
#include "serverapi/GhostCarUploader.h"

#include "core/logging/Logger.h"
#include "ghostcar/GhostCarStepList.h"
#include "serverapi/KestrunRequest.h"
#include "platform/time/Timer.h"
#include "serverapi/ServerAPI.h"

namespace {
// The uploads going now: each keeps itself alive, so without this list
// nothing could end one that outlives the game.
std::vector<std::weak_ptr<GhostCarUploader>>& going() {
  static std::vector<std::weak_ptr<GhostCarUploader>> list;
  return list;
}
}  // namespace

GhostCarUploader::GhostCarUploader(const GhostCarStepList& ghost, int stepsPerBatch) {
  nlohmann::json all = ghost.getAsObject();
  // One batch is open from the start and a full one opens the next: 250 steps at 100 give 100, 100
  // and 50, while 200 give 100, 100 and an empty one. No steps still give one empty batch, so a
  // final request is sent.
  _batches.push_back(nlohmann::json::array());
  int count = 0;
  if (all.contains("steps") && all["steps"].is_array()) {
    for (auto& step : all["steps"]) {
      _batches.back().push_back(std::move(step));
      if (++count >= stepsPerBatch) {
        _batches.push_back(nlohmann::json::array());
        count = 0;
      }
    }
  }
}

GhostCarUploader::~GhostCarUploader() {
  if (_request) _request->dispose();
}

void GhostCarUploader::startUpload(const std::string& trackId, const std::string& ghostId) {
  if (_batches.empty()) return;
  _trackId = trackId;
  _ghostId = ghostId;
  // Needs an owner by shared_ptr; shared_from_this throws otherwise.
  _self = shared_from_this();
  std::erase_if(going(), [](const auto& w) { return w.expired(); });
  going().push_back(_self);
  sendNext();
}

void GhostCarUploader::stopAll() {
  const auto list = std::move(going());
  going().clear();
  for (const auto& weak : list) {
    // The locked pointer keeps the uploader alive through dispose, which drops _self.
    if (auto upload = weak.lock()) upload->dispose();
  }
}

void GhostCarUploader::sendNext() {
  ServerAPI* api = ServerAPI::Instance();
  if (_batches.empty() || !api) {
    dispose();
    return;
  }
  const nlohmann::json& batch = _batches.front();
  Logger::Log("sending next ghost batch size: " + std::to_string(batch.size()));
  nlohmann::json body{{"trackid", _trackId}, {"ghostid", _ghostId}, {"steps", batch}, {"final", _batches.size() == 1}};
  // The request turns body into text in its constructor, so the local need not outlive this call.
  auto req =
      std::make_shared<KestrunRequest>(api->host() + api->playerPath("appendghost"), "POST", &body, BATCH_TIMEOUT_MS);
  req->silent = true;
  req->noVisibleError = true;
  // Four tries in all, the first and three re-sends.
  req->maxRetries = 3;
  std::weak_ptr<GhostCarUploader> weak = weak_from_this();
  req->successCB = [weak](const nlohmann::json&) {
    auto self = weak.lock();
    if (!self || self->_batches.empty()) return;
    self->_batches.erase(self->_batches.begin());
    // The request ends after this callback returns; send the next batch
    // from a fresh call chain.
    platform::delayedCall(1, [weak] {
      if (auto s = weak.lock()) s->sendNext();
    });
  };
  req->errorCB = [weak](const nlohmann::json& e) {
    auto self = weak.lock();
    if (!self) return;
    Logger::Log("error on uploading ghostcar:" + (e.is_null() ? std::string() : e.dump()));
    self->_batches.clear();
    platform::delayedCall(1, [weak] {
      if (auto s = weak.lock()) s->dispose();
    });
  };
  _request = req;
  req->start();
}

void GhostCarUploader::dispose() {
  _batches.clear();
  _trackId.clear();
  _ghostId.clear();
  if (_request) {
    auto r = std::move(_request);
    r->dispose();
  }
  _self.reset();  // may destroy this object: nothing may follow
}
