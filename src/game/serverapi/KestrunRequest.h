#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/events/EventDispatcher.h"
#include "platform/events/Guard.h"
#include "platform/time/Timer.h"
#include "serverapi/ServerError.h"

// One request to the game server with its re-sends. A failed try (transport
// error, idle timeout, HTTP status of 400 or more, a reply that is not JSON,
// is null, false, 0 or "", or is an error record) is sent again 500 ms later,
// at most maxRetries times; then the error callback gets null and, unless
// the request gives no visible error, the server-error switch "ose_apsm" is
// requested. The error callback gets the server's own error record when the
// last try ended in one (the body of a failing status or of a 200 reply), and
// null after a transport failure, a time-out or a status without a record. The request ends with "ksr_done" on itself and is never reused.
class KestrunRequest : public platform::EventDispatcher,
                       public std::enable_shared_from_this<KestrunRequest> {
 public:
  static constexpr const char* DONE = "ksr_done";
  static constexpr int RESEND_DELAY_MS = 500;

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
  int tryCounter() const { return _tryCounter; }
  bool ended() const { return _ended; }
  const std::string& url() const { return _url; }
  const std::string& body() const { return _body; }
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

 private:
  void onStatus(int status);
  void onComplete(const std::string& text);
  void onTransportError(int id, const std::string& text, int kind);
  void failedTry(std::optional<ServerError> error, const nlohmann::json& record = nullptr, int status = 0);
  void stopTransfer();
  std::string loggableUrl() const;
  static void guardedCall(const Callback& cb, const nlohmann::json& value);

  std::string _url;
  std::string _method;
  std::string _body;
  int _idleTimeoutMs;
  int _tryCounter = 0;
  int _status = 0;  // of the transfer under way, once its status line is in
  int _lastStatus = 0;
  nlohmann::json _lastRecord;
  bool _busy = false;
  bool _ended = false;
  std::uint64_t _transfer = 0;
  std::unique_ptr<platform::Timer> _resendTimer;
};
