#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/events/EventDispatcher.h"
#include "platform/events/Guard.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Timer.h"
#include "serverapi/ServerError.h"

// One request to the game server with its re-sends. A failed try (transport
// error, idle timeout or total deadline passed, a body over the size limit,
// HTTP status of 400 or more, a reply that is not JSON, is null, false, 0 or
// "", or is an error record, or whose handling in the success callback
// throws) is sent again 500 ms later,
// at most maxRetries times; then the error callback gets the server's own
// error record when the last try ended in one (the body of a failing status
// or of a 200 reply), else null (a transport failure, a time-out, a status
// without a record), and, unless
// the request gives no visible error, the server-error switch "ose_apsm" is
// requested. A request marked for it whose last try failed in the transport
// (no answer at all) hands itself to the connection-lost handler instead:
// the notice there either sends it again from a fresh try count or gives it
// up the normal way. The request ends with "ksr_done" on itself and is
// never reused. A POST carries "Idempotency-Key": a random key made with the
// request and sent again with each of its re-sends, so that the server
// applies it once.
class KestrunRequest : public platform::EventDispatcher, public std::enable_shared_from_this<KestrunRequest> {
 public:
  static constexpr const char* DONE = "ksr_done";
  static constexpr int RESEND_DELAY_MS = 500;
  // However steadily a reply trickles in, one try ends after this.
  static constexpr int DEFAULT_TOTAL_TIMEOUT_MS = 30000;

  using Callback = std::function<void(const nlohmann::json& reply)>;
  using ErrorCallback = std::function<void(const nlohmann::json& error)>;  // the record, or null

  // params == nullptr sends no body.
  KestrunRequest(std::string url, std::string method, const nlohmann::json* params, int idleTimeoutMs);
  ~KestrunRequest() override;

  void start();    // sends the transfer unless one is running
  void dispose();  // ends the request and raises "ksr_done"

  Callback successCB;
  ErrorCallback errorCB;
  bool silent = false;
  int maxRetries = 3;
  bool noVisibleError = false;
  // Offer the connection notice when the transport keeps failing (set for
  // requests whose caller has no error handling of its own).
  bool connectionPopup = false;
  int totalTimeoutMs = DEFAULT_TOTAL_TIMEOUT_MS;                              // per try; 0 = none
  std::size_t maxReplyBytes = platform::HttpRequest::DEFAULT_MAX_BODY_BYTES;  // received and inflated
  int tryCounter() const { return _tryCounter; }
  bool ended() const { return _ended; }
  const std::string& url() const { return _url; }
  const std::string& body() const { return _body; }
  const std::string& idempotencyKey() const { return _idempotencyKey; }  // empty for GET
  // The server's error record of the last failed try (null when it had none)
  // and that try's HTTP status (0 when no status came).
  const nlohmann::json& lastErrorRecord() const { return _lastRecord; }
  int lastErrorStatus() const { return _lastStatus; }

  // Called on giving up (unless noVisibleError) with the last failure's error
  // record, or none. The application installs the server-error switch here.
  using GiveUpHandler = std::function<void(const std::optional<ServerError>&)>;
  static void setGiveUpHandler(GiveUpHandler handler);
  // Asks for the server-error switch as a request that gave up would.
  static void reportGiveUp(const std::optional<ServerError>& error);
  // Shows the connection notice: retry sends the request again, giveUp ends
  // it through the normal give-up path. Installed with the popups.
  using ConnectionLostHandler = std::function<void(std::function<void()> retry, std::function<void()> giveUp)>;
  static void setConnectionLostHandler(ConnectionLostHandler handler);

 private:
  void onStatus(int status);
  void onComplete(const std::string& text);
  void onTransportError(int id, const std::string& text, int kind);
  void failedTry(std::optional<ServerError> error, bool transport = false, const nlohmann::json& record = nullptr,
                 int status = 0);
  void giveUp();
  void retryFromStart();
  void stopTransfer();
  std::string loggableUrl() const;
  static void guardedCall(const Callback& cb, const nlohmann::json& value);

  std::string _url;
  std::string _method;
  std::string _body;
  std::string _idempotencyKey;
  int _idleTimeoutMs;
  int _tryCounter = 0;
  int _status = 0;  // of the transfer under way, once its status line is in
  int _lastStatus = 0;
  nlohmann::json _lastRecord;
  bool _busy = false;
  bool _ended = false;
  bool _waitingForConnection = false;
  std::optional<ServerError> _lastError;
  std::uint64_t _transfer = 0;
  std::unique_ptr<platform::Timer> _resendTimer;
};
