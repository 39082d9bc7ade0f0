/*
 * Drives one registration from the check of the credential store to the stored password.
 * registerNewPlayer tests the store before it sends anything; the reply's password goes to keep,
 * which either stores it and calls done or parks it in _unsaved and waits. waitForStore sets a
 * timer, and retryStore then resumes at whichever step was blocked.
 */
#include "serverapi/RegistrationHandler.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/logging/Logger.h"
#include "serverapi/ClientConfig.h"
#include "serverapi/CredentialStore.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/StartupProgress.h"

RegistrationHandler::~RegistrationHandler() {
  *_alive = false;
  if (_retry != 0) platform::cancelDelayedCall(_retry);
}

void RegistrationHandler::registerNewPlayer(Result cb) {
  _cb = std::move(cb);
  std::string why;
  if (!CredentialStore::Instance().canStore(&why)) {
    waitForStore(why);
    return;
  }
  sendRegistration();
}

void RegistrationHandler::sendRegistration() {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::LogError("error registering: no server client");
    return;
  }
  // Held weakly on purpose: a shared copy in the lambda would keep the flag alive and the expiry
  // test below would not notice a destroyed handler.
  std::weak_ptr<bool> alive = _alive;
  api->registerPlayerModel(ClientConfig::current().registrationPassword, [this, alive](const nlohmann::json& reply) {
    if (alive.expired()) return;
    auto it = reply.is_object() ? reply.find("password") : reply.end();
    if (!reply.is_object() || it == reply.end() || !it->is_string() || it->get<std::string>().empty()) {
      // Without a password there is no account to log in to: start over.
      Logger::LogError("error registering: the reply carries no password");
      KestrunRequest::reportGiveUp(std::nullopt);
      return;
    }
    keep(it->get<std::string>());
  });
}

void RegistrationHandler::keep(const std::string& password) {
  if (!CredentialStore::Instance().store(password)) {
    _unsaved = password;
    waitForStore("the new account's credentials were not stored");
    return;
  }
  // password may refer to the string inside _unsaved, as retryStore passes it that way, so it must
  // not be read after this reset.
  _unsaved.reset();
  done();
}

void RegistrationHandler::waitForStore(const std::string& why) {
  // Pauses run 1000, 2000, 4000, 8000 and 16000 ms, then stay at 16000; capping the shift at 4
  // keeps a long wait from overflowing the int.
  const int wait = std::min(MAX_STORE_RETRY_MS, STORE_RETRY_MS << std::min(_waits, 4));
  ++_waits;
  Logger::LogError("error registering: credentials cannot be stored on this device (" + why +
                   "); no account is registered until they can, next try in " + std::to_string(wait) + " ms");
  StartupProgress::show(STORE_FAILED_TEXT, 0.3);
  std::weak_ptr<bool> alive = _alive;
  _retry = platform::delayedCall(wait, [this, alive] {
    if (alive.expired()) return;
    // Cleared before retryStore, which may set a new timer id that has to survive.
    _retry = 0;
    retryStore();
  });
}

void RegistrationHandler::retryStore() {
  // A parked password goes first: registering again here would make a second account.
  if (_unsaved) {
    keep(*_unsaved);
    return;
  }
  std::string why;
  if (!CredentialStore::Instance().canStore(&why)) {
    waitForStore(why);
    return;
  }
  Logger::Log("registration: the credential store takes records again");
  sendRegistration();
}

void RegistrationHandler::done() {
  // Moved out before the call, so the callback can start another registration without its new _cb
  // being wiped.
  Result cb = std::move(_cb);
  _cb = nullptr;
  if (cb) cb(true);
}
