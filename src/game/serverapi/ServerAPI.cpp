#include "serverapi/ServerAPI.h"

#include "core/logging/Logger.h"
#include "serverapi/GhostCarUploader.h"
#include "serverapi/TicketLoader.h"
#include "serverapi/TrackFinisher.h"

namespace {
std::unique_ptr<ServerAPI>& instanceSlot() {
  static std::unique_ptr<ServerAPI> s;
  return s;
}
}  // namespace

ServerAPI::ServerAPI()
    : _ticketLoader(std::make_unique<TicketLoader>()), _trackFinisher(std::make_unique<TrackFinisher>()) {}

ServerAPI::~ServerAPI() {
  platform::cancelDelayedCall(_slowDelay);
  // The ghost uploads beside the queue end with the client.
  GhostCarUploader::stopAll();
  // Requests may still hold listeners on us; end them quietly.
  auto queue = std::move(_queue);
  auto instant = std::move(_instant);
  for (auto& r : queue) r->removeAllEventListeners();
  for (auto& r : instant) r->removeAllEventListeners();
}

void ServerAPI::init(const std::string& fullServerURL, const std::string& apiKey, int clientVersion, int requestRetry,
                     int /*requestTimeout*/) {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new ServerAPI());
  std::string host = fullServerURL;
  while (!host.empty() && host.back() == '/') host.pop_back();
  slot->_host = host;
  slot->_apiKey = apiKey;
  slot->_clientVersion = clientVersion;
  slot->_maxRetries = requestRetry;
}

ServerAPI* ServerAPI::Instance() { return instanceSlot().get(); }

void ServerAPI::destroyInstance() { instanceSlot().reset(); }

std::string ServerAPI::playerPath(const std::string& name) const { return "/player/" + _sessionId + "/" + name; }

void ServerAPI::genError(const nlohmann::json& error) {
  Logger::Log("error on request:" + (error.is_null() ? std::string() : error.dump()));
}

ServerAPI::ErrorCallback ServerAPI::genErrorCB() {
  return [](const nlohmann::json& e) { genError(e); };
}

void ServerAPI::doRequest(const std::string& path, nlohmann::json params, Callback callback,
                          ErrorCallback errorCallback, const std::string& method, bool silentLoading, int idleTimeout,
                          bool instant) {
  if (!params.is_object()) params = nlohmann::json::object();
  params["clientversion"] = _clientVersion;
  auto req = std::make_shared<KestrunRequest>(_host + path, method, &params, idleTimeout);
  req->successCB = std::move(callback);
  // A caller without its own error handling gets the connection notice.
  req->connectionPopup = !errorCallback && !instant;
  req->errorCB = errorCallback ? std::move(errorCallback) : genErrorCB();
  req->silent = silentLoading;
  req->maxRetries = _maxRetries;
  // A check outside the queue (the connection notice's ping) only asks whether
  // the server is back: its failure is no server error to switch on.
  req->noVisibleError = instant;
  req->totalTimeoutMs = _totalTimeoutMs;
  req->maxReplyBytes = _maxReplyBytes;
  if (instant) {
    _instant.insert(req);
    std::weak_ptr<KestrunRequest> weak = req;
    req->addEventListener(KestrunRequest::DONE, [this, weak](platform::Event&) {
      if (auto r = weak.lock()) _instant.erase(r);
    });
    req->start();
    return;
  }
  _queue.push_back(std::move(req));
  processQueue();
}

void ServerAPI::processQueue() {
  if (_current) return;
  if (_queue.empty()) {
    dispatchEventWith(FINISHED_LOADING);
    return;
  }
  _current = _queue.front();
  if (!_current->silent) dispatchEventWith(IS_LOADING);
  if (!_current) return;  // a listener tore the client down
  _current->addEventListener(KestrunRequest::DONE, [this](platform::Event&) { onCurrentDone(); });
  if (_slowConnectionMs > 0) {
    std::weak_ptr<KestrunRequest> weak = _current;
    _slowDelay = platform::delayedCall(_slowConnectionMs, [this, weak] {
      _slowDelay = 0;
      if (auto r = weak.lock()) r->start();
    });
  } else {
    _current->start();
  }
}

void ServerAPI::onCurrentDone() {
  // The request ends inside its own callback chain; keep it alive until then.
  std::shared_ptr<KestrunRequest> done = _current;
  if (!_queue.empty() && _queue.front() == done) _queue.pop_front();
  _current.reset();
  platform::cancelDelayedCall(_slowDelay);
  _slowDelay = 0;
  processQueue();
}
