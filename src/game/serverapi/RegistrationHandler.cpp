#include "serverapi/RegistrationHandler.h"

#include <nlohmann/json.hpp>

#include "core/logging/Logger.h"
#include "serverapi/ClientConfig.h"
#include "serverapi/CredentialStore.h"
#include "serverapi/ServerAPI.h"

void RegistrationHandler::registerNewPlayer(Result cb) {
  _cb = std::move(cb);
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::LogError("error registering: no server client");
    return;
  }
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
    if (!CredentialStore::Instance().store(it->get<std::string>())) {
      Logger::LogError("error registering: credentials not stored");
      KestrunRequest::reportGiveUp(std::nullopt);
      return;
    }
    Result done = std::move(_cb);
    _cb = nullptr;
    if (done) done(true);
  });
}
