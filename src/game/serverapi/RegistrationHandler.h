#pragma once
#include <functional>
#include <memory>

// Registers a new account for one attempt: the server answers with the
// account's password, which becomes the stored credentials. The callback
// gets true once they are stored. A registration that gives up reports
// nothing; the request's own give-up restarts the log-in.
class RegistrationHandler {
 public:
  using Result = std::function<void(bool)>;
  RegistrationHandler() = default;
  ~RegistrationHandler() { *_alive = false; }
  RegistrationHandler(const RegistrationHandler&) = delete;
  RegistrationHandler& operator=(const RegistrationHandler&) = delete;

  void registerNewPlayer(Result cb);

 private:
  Result _cb;
  // A reply arriving after the handler is gone is dropped.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
