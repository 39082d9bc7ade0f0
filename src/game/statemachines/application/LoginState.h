#pragma once
#include <memory>
#include <string>

#include "core/statemachine/State.h"
#include "platform/time/Timer.h"
#include "serverapi/LoginHandler.h"

class STimer;
class RegistrationHandler;

// Waits for the server, registers a player when the device has none, logs
// in and loads the own player.
class LoginState : public State {
 public:
  static constexpr int PING_RETRY_MS = 1000;
  static constexpr int LOGIN_RETRY_MS = 1000;
  static constexpr int MAX_BACKOFF_MS = 8000;
  // The server's own refusal of the stored credentials this many times in a
  // row means the account cannot be used: its record is set aside and a new
  // player registered. Outages (no answer, a time-out, a 5xx) never count.
  static constexpr int MAX_LOGIN_FAILURES = 5;

  LoginState();
  ~LoginState() override;
  void enter(const std::any& data) override;
  void exit() override;

  // Failed pings since the server last answered (kept across visits).
  static int unreachableCount() { return _unreachable; }
  static int loginFailureCount() { return _loginFailures; }
  static int loginOutageCount() { return _loginOutages; }
  static void resetCountersForTests() {
    _unreachable = 0;
    _loginFailures = 0;
    _loginOutages = 0;
  }
  // The wait before the ping of a visit after n failed pings in a row.
  static int backoffMs(int failures);

 private:
  void pingStep();
  void reachableStep();
  void readyStep();
  void onLoginResult(LoginHandler::Outcome outcome);
  // Copies the stored account under a name of its own, then clears it. False
  // (and nothing cleared) when the copy could not be written.
  bool setAsideStoredAccount(const std::string& why);
  void cancelPending();

  std::unique_ptr<STimer> _pingRetryTimer;
  std::unique_ptr<LoginHandler> _login;
  std::unique_ptr<RegistrationHandler> _registration;
  platform::DelayedCallId _delayed = 0;
  std::shared_ptr<bool> _visit;  // replaced on every visit; stale callbacks see theirs expired
  static inline int _unreachable = 0;
  static inline int _loginFailures = 0;  // refusals in a row
  static inline int _loginOutages = 0;   // log-ins without an answer in a row
};
