#pragma once
#include <functional>
#include <memory>

// Logs in with the stored credentials for one attempt: login, then the
// session id of the reply is used for every later request, then the own
// player is reloaded ("get") and the game-service account is reported
// ("setgameservice"), in that order. The callback gets true once the own
// player is in place, false at once without usable credentials, and false
// when the log-in request gives up (before the server-error switch).
class LoginHandler {
 public:
  using Result = std::function<void(bool)>;
  LoginHandler() = default;
  ~LoginHandler() { *_alive = false; }
  LoginHandler(const LoginHandler&) = delete;
  LoginHandler& operator=(const LoginHandler&) = delete;

  void login(Result cb);

 private:
  void finish(bool ok);
  Result _cb;
  // Replies arriving after the handler is gone are dropped, so a left
  // log-in attempt never reports into a later one.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
