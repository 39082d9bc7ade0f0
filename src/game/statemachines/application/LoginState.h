#pragma once
#include <memory>

#include "core/statemachine/State.h"
#include "platform/time/Timer.h"

class STimer;
class LoginHandler;
class RegistrationHandler;

// Waits for the server, registers a player when the device has none, logs
// in and loads the own player.
class LoginState : public State {
 public:
  static constexpr int PING_RETRY_MS = 1000;
  static constexpr int LOGIN_RETRY_MS = 1000;
  static constexpr int MAX_BACKOFF_MS = 8000;
  // Log-ins refused this many times in a row while the server answers its
  // ping mean the stored account cannot be used: a new one is registered.
  static constexpr int MAX_LOGIN_FAILURES = 5;
  static constexpr const char* UNUSABLE_RECORD = "playercreds.unusable";

  LoginState();
  ~LoginState() override;
  void enter(const std::any& data) override;
  void exit() override;

  // Failed pings since the server last answered (kept across visits).
  static int unreachableCount() { return _unreachable; }
  static int loginFailureCount() { return _loginFailures; }
  static void resetCountersForTests() { _unreachable = 0; _loginFailures = 0; }
  // The wait before the ping of a visit after n failed pings in a row.
  static int backoffMs(int failures);

 private:
  void pingStep();
  void reachableStep();
  void readyStep();
  void onLoginResult(bool ok);
  void cancelPending();

  std::unique_ptr<STimer> _pingRetryTimer;
  std::unique_ptr<LoginHandler> _login;
  std::unique_ptr<RegistrationHandler> _registration;
  platform::DelayedCallId _delayed = 0;
  std::shared_ptr<bool> _visit;  // replaced on every visit; stale callbacks see theirs expired
  static inline int _unreachable = 0;
  static inline int _loginFailures = 0;
};
