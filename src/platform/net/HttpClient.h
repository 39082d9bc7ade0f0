#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  std::string url;  // http:// or https:// only
  HttpMethod method = HttpMethod::Get;
  std::vector<std::pair<std::string, std::string>> headers;  // name, value
  std::string body;                                          // sent with POST
  int idleTimeoutMs = 30000;  // no byte sent or received for this long fails the request; 0 = never
  // The whole transfer must be over within this, however steadily bytes
  // trickle in; 0 = no limit.
  int totalTimeoutMs = 0;
  // The most body bytes taken, counted as received and again as inflated
  // (a compressed reply may grow a thousandfold); 0 = no limit.
  std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;

  static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 8u << 20;  // 8 MiB
};

enum class HttpErrorKind { Transport, Timeout, Cancelled, TooLarge };

struct HttpError {
  int id = 0;        // curl's error number (28 for a timeout, 42 for a cancel, 63 for too large)
  std::string text;  // readable cause
  HttpErrorKind kind = HttpErrorKind::Transport;
};

// Every request ends in exactly one of onComplete or onError (unless it is
// cancelled silently). onStatus comes before that, once, as soon as the
// response's status line and headers are in. Any HTTP status ends in
// onComplete with the body; callers judge the status themselves.
struct HttpHandlers {
  std::function<void(int status)> onStatus;
  std::function<void(const std::string& text)> onComplete;  // body as UTF-8 (bad bytes replaced)
  std::function<void(const HttpError& error)> onError;
};

using HttpRequestId = std::uint64_t;

// HTTP over curl's multi interface, driven once a frame by a poller on the
// game thread: transfers move on and every callback runs inside poll(),
// never inside send() or cancel(). Callbacks may send and cancel requests.
class HttpClient {
 public:
  HttpClient();   // registers the poller
  ~HttpClient();  // drops every request silently
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client the game uses.
  static HttpClient& shared();

  HttpRequestId send(HttpRequest request, HttpHandlers handlers);
  // Stops a request. Silent by default: no callback of it follows. With
  // notify, onError of kind Cancelled follows from the next poll. False when
  // the request is unknown or already finished and delivered.
  bool cancel(HttpRequestId id, bool notify = false);
  void cancelAll();
  std::size_t inFlight() const;  // sent and not yet delivered

  // Moves transfers on and delivers what happened; the poller calls it.
  void poll();

 private:
  struct Impl;
  std::shared_ptr<Impl> _impl;
};

// Replaces bytes that are not valid UTF-8 with U+FFFD and drops a leading
// byte-order mark.
std::string sanitiseUtf8(std::string_view bytes);

}  // namespace platform
