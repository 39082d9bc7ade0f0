#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/time/Timer.h"

// Registers a new account for one attempt: the server answers with the
// account's password, which becomes the stored credentials. The callback
// gets true once they are stored. A registration that gives up reports
// nothing; the request's own give-up restarts the log-in.
//
// Credentials that cannot be kept on the device would make every start
// register yet another account: when the record cannot be written, nothing
// is registered; the failure is shown and the store is tried again after a
// growing pause. A password that arrived but could not be written is kept
// in memory and written once the store takes it, so that account is not
// lost and no second one is made.
class RegistrationHandler {
 public:
  static constexpr int STORE_RETRY_MS = 1000;  // first pause before the store is tried again
  static constexpr int MAX_STORE_RETRY_MS = 16000;
  static constexpr const char* STORE_FAILED_TEXT = "startup.credentialsunwritable";

  using Result = std::function<void(bool)>;
  RegistrationHandler() = default;
  ~RegistrationHandler();
  RegistrationHandler(const RegistrationHandler&) = delete;
  RegistrationHandler& operator=(const RegistrationHandler&) = delete;

  void registerNewPlayer(Result cb);

  bool waitingForStore() const { return _retry != 0; }

 private:
  void sendRegistration();
  void keep(const std::string& password);
  void waitForStore(const std::string& why);
  void retryStore();
  void done();

  Result _cb;
  std::optional<std::string> _unsaved;  // a registered account's password the store refused
  int _waits = 0;
  platform::DelayedCallId _retry = 0;
  // A reply arriving after the handler is gone is dropped.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
