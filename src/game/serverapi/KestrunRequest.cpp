#include "serverapi/KestrunRequest.h"

#include "core/logging/Logger.h"
#include "platform/json/JsonRead.h"
#include "platform/net/HttpClient.h"
#include "platform/secure/SecureRandom.h"
#include "serverapi/ServerAPI.h"

namespace {
KestrunRequest::GiveUpHandler& giveUpHandler() {
  static KestrunRequest::GiveUpHandler h;
  return h;
}

// Null, false, 0 and "" are not replies; lists and objects (even empty) are.
bool isFalsy(const nlohmann::json& v) {
  if (v.is_null()) return true;
  if (v.is_boolean()) return !v.get<bool>();
  if (v.is_number()) return v.get<double>() == 0;
  if (v.is_string()) return v.get<std::string>().empty();
  return false;
}

KestrunRequest::ConnectionLostHandler& connectionLostHandler() {
  static KestrunRequest::ConnectionLostHandler h;
  return h;
}
}  // namespace

void KestrunRequest::setGiveUpHandler(GiveUpHandler handler) { giveUpHandler() = std::move(handler); }

void KestrunRequest::setConnectionLostHandler(ConnectionLostHandler handler) {
  connectionLostHandler() = std::move(handler);
}

void KestrunRequest::reportGiveUp(const std::optional<ServerError>& error) {
  GiveUpHandler h = giveUpHandler();
  if (h) platform::guarded("server error switch", [&] { h(error); });
}

KestrunRequest::KestrunRequest(std::string url, std::string method, const nlohmann::json* params, int idleTimeoutMs)
    : _url(std::move(url)), _method(std::move(method)), _idleTimeoutMs(idleTimeoutMs) {
  if (params) _body = params->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (_method != "GET") _idempotencyKey = platform::randomHex(16);
  _resendTimer = std::make_unique<platform::Timer>(RESEND_DELAY_MS);
  _resendTimer->onTick = [this] {
    _resendTimer->stop();
    start();
  };
  Logger::Log("request created: " + loggableUrl());
}

KestrunRequest::~KestrunRequest() { stopTransfer(); }

std::string KestrunRequest::loggableUrl() const {
  std::string out = _url;
  ServerAPI* api = ServerAPI::Instance();
  if (api && !api->sessionId().empty()) {
    const std::string& sid = api->sessionId();
    for (std::size_t p = out.find(sid); p != std::string::npos; p = out.find(sid, p)) {
      out.replace(p, sid.size(), "…");
    }
  }
  return out;
}

void KestrunRequest::start() {
  if (_busy || _ended) return;
  _busy = true;
  platform::HttpRequest req;
  req.url = _url;
  req.method = _method == "GET" ? platform::HttpMethod::Get : platform::HttpMethod::Post;
  req.headers.emplace_back("Content-Type", "application/json");
  if (req.method == platform::HttpMethod::Post) {
    req.body = _body;
    req.headers.emplace_back("Idempotency-Key", _idempotencyKey);
  }
  req.idleTimeoutMs = _idleTimeoutMs;
  req.totalTimeoutMs = totalTimeoutMs;
  req.maxBodyBytes = maxReplyBytes;
  // The handlers hold the request alive while they run: a callback may make
  // the owner drop it.
  std::weak_ptr<KestrunRequest> weak = weak_from_this();
  platform::HttpHandlers h;
  h.onStatus = [weak](int status) {
    if (auto self = weak.lock()) self->onStatus(status);
  };
  h.onComplete = [weak](const std::string& text) {
    if (auto self = weak.lock()) self->onComplete(text);
  };
  h.onError = [weak](const platform::HttpError& e) {
    if (auto self = weak.lock()) self->onTransportError(e.id, e.text, static_cast<int>(e.kind));
  };
  _transfer = platform::HttpClient::shared().send(std::move(req), std::move(h));
}

void KestrunRequest::stopTransfer() {
  if (_transfer) platform::HttpClient::shared().cancel(_transfer);
  _transfer = 0;
  _busy = false;
  _status = 0;
}

void KestrunRequest::onStatus(int status) {
  if (_ended) return;
  // A failing status is judged with its body: the server's own error record
  // tells a refusal from an outage.
  _status = status;
}

void KestrunRequest::onTransportError(int id, const std::string& text, int kind) {
  if (_ended) return;
  static const char* kinds[] = {"transport", "timeout", "cancelled", "too large"};
  const char* kindText = kind >= 0 && kind < 4 ? kinds[kind] : "unknown";
  Logger::Log("ioerror: " + std::to_string(id) + " " + text + " " + kindText);
  // Only an unreachable server (no answer, or none in time) is a lost
  // connection; a reply too large is the server's fault.
  const bool unreachable = kind == static_cast<int>(platform::HttpErrorKind::Transport) ||
                           kind == static_cast<int>(platform::HttpErrorKind::Timeout);
  failedTry(std::nullopt, unreachable);
}

void KestrunRequest::onComplete(const std::string& text) {
  if (_ended) return;
  _transfer = 0;
  _busy = false;
  const int status = _status;
  _status = 0;
  platform::JsonParseResult parsed;
  std::optional<ServerError> record;
  try {
    parsed = platform::JsonRead::parse(text);
    if (parsed.ok && parsed.value.is_object()) {
      ServerError err(parsed.value);
      if (err.isError()) record = std::move(err);
    }
  } catch (const std::exception& e) {
    // Out of memory while reading it: not taken, like any unreadable reply.
    Logger::LogError("reply of " + loggableUrl() + " refused: " + e.what());
    failedTry(std::nullopt);
    return;
  }
  if (record) {
    failedTry(std::move(record), false, parsed.value, status);
    return;
  }
  if (status >= 400) {
    failedTry(ServerError(loggableUrl() + " STATUS:" + std::to_string(status), "http", "status", status), false,
              nullptr, status);
    return;
  }
  if (parsed.ok && !isFalsy(parsed.value)) {
    auto self = shared_from_this();
    Callback cb = successCB;
    // A reply whose handling fails (refused as over a bound, or out of
    // memory) was not taken: it is a failed try, so the request is sent
    // again or gives up, and whoever waits for it learns of it.
    std::string handlingError;
    try {
      if (cb) cb(parsed.value);
    } catch (const std::exception& e) {
      handlingError = e.what();
    } catch (...) {
      handlingError = "unknown error";
    }
    if (_ended) return;
    if (!handlingError.empty()) {
      Logger::LogError("reply of " + loggableUrl() + " refused: " + handlingError);
      failedTry(std::nullopt);
      return;
    }
    dispose();
    return;
  }
  // The parser's own message may quote the reply; only our own checks'
  // notes (a NUL byte, nesting too deep) are safe to log.
  Logger::LogError("reply of " + loggableUrl() + " refused: " +
                   (parsed.ok                ? std::string("null, false, 0 or empty")
                    : parsed.errorQuotesText ? std::string("not JSON")
                                             : parsed.error));
  failedTry(std::nullopt);
}

void KestrunRequest::failedTry(std::optional<ServerError> error, bool transport, const nlohmann::json& record,
                               int status) {
  auto self = shared_from_this();
  stopTransfer();
  _tryCounter++;
  _lastRecord = record;
  _lastStatus = status;
  if (_tryCounter > maxRetries) {
    _lastError = std::move(error);
    ConnectionLostHandler notice = connectionLostHandler();
    if (transport && connectionPopup && !noVisibleError && notice) {
      // The queue waits on this request until the notice retries or gives up.
      _waitingForConnection = true;
      std::weak_ptr<KestrunRequest> weak = weak_from_this();
      platform::guarded("connection notice", [&] {
        notice(
            [weak] {
              if (auto r = weak.lock()) r->retryFromStart();
            },
            [weak] {
              if (auto r = weak.lock(); r && r->_waitingForConnection) r->giveUp();
            });
      });
      return;
    }
    giveUp();
    return;
  }
  _resendTimer->stop();
  _resendTimer->start();
}

void KestrunRequest::giveUp() {
  if (_ended) return;
  auto self = shared_from_this();
  _waitingForConnection = false;
  ErrorCallback ecb = errorCB;
  if (ecb) guardedCall(ecb, _lastRecord);
  if (!noVisibleError) reportGiveUp(_lastError);
  dispose();
}

void KestrunRequest::retryFromStart() {
  if (_ended || !_waitingForConnection) return;
  _waitingForConnection = false;
  _tryCounter = 0;
  start();
}

void KestrunRequest::guardedCall(const Callback& cb, const nlohmann::json& value) {
  platform::guarded("server reply callback", [&] { cb(value); });
}

void KestrunRequest::dispose() {
  if (_ended) return;
  _ended = true;
  auto self = weak_from_this().lock();  // may be null when disposed from the destructor path
  stopTransfer();
  if (_resendTimer) _resendTimer->stop();
  successCB = nullptr;
  errorCB = nullptr;
  dispatchEventWith(DONE);
}
