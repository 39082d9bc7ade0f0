#pragma once
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

// Logs in with the stored credentials for one attempt: login, then the
// session id of the reply is used for every later request, then the own
// player is reloaded ("get") and the game-service account is reported
// ("setgameservice"), in that order. The callback gets LoggedIn once the own
// player is in place, Unreadable at once when the stored record has no
// password, Refused when the server's own error record refuses these
// credentials, and Unavailable for every other failure (a transport failure,
// a time-out, a 5xx or any other status, a reply without a session): those
// say nothing about the account. A failure is reported before the
// server-error switch of the request that gave up.
class LoginHandler {
 public:
  enum class Outcome { LoggedIn, Refused, Unreadable, Unavailable };
  using Result = std::function<void(Outcome)>;
  // The error record type the server sends for a wrong password or an
  // unknown player.
  static constexpr const char* REFUSAL_TYPE = "unauthorized";
  // Whether the error a log-in request gave up with is the server refusing
  // the credentials.
  static bool isRefusal(const nlohmann::json& errorRecord);
  static const char* name(Outcome o);
  LoginHandler() = default;
  ~LoginHandler() { *_alive = false; }
  LoginHandler(const LoginHandler&) = delete;
  LoginHandler& operator=(const LoginHandler&) = delete;

  void login(Result cb);

 private:
  void finish(Outcome outcome);
  Result _cb;
  // Replies arriving after the handler is gone are dropped, so a left
  // log-in attempt never reports into a later one.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
