#include "serverapi/LoginHandler.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "core/logging/Logger.h"
#include "gameservice/GameServiceContext.h"
#include "model/PlayerModel.h"
#include "serverapi/CredentialStore.h"
#include "serverapi/ServerAPI.h"

namespace {
// The password of a stored record, or none. The parser's own message may
// quote the record, so only the position of the fault is logged.
std::optional<std::string> passwordOf(const std::string& text) {
  try {
    nlohmann::json record = nlohmann::json::parse(text);
    auto it = record.is_object() ? record.find("pw") : record.end();
    if (it != record.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    Logger::LogError("error at parsing player creds: no password in the record");
  } catch (const nlohmann::json::parse_error& e) {
    Logger::LogError("error at parsing player creds: syntax error at byte " + std::to_string(e.byte));
  } catch (const nlohmann::json::exception&) {
    Logger::LogError("error at parsing player creds: a value out of range");
  }
  return std::nullopt;
}
}  // namespace

void LoginHandler::login(Result cb) {
  _cb = std::move(cb);
  std::optional<std::string> record = CredentialStore::Instance().load();
  std::optional<std::string> password = record ? passwordOf(*record) : std::nullopt;
  ServerAPI* api = ServerAPI::Instance();
  if (!password || !api) {
    finish(false);
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  api->loginPlayerModel(
      *password,
      [this, alive, api](const nlohmann::json& reply) {
        if (alive.expired()) return;
        auto it = reply.is_object() ? reply.find("sessionid") : reply.end();
        if (it == reply.end() || !it->is_string() || it->get<std::string>().empty()) {
          Logger::LogError("login: the reply carries no session id");
          finish(false);
          KestrunRequest::reportGiveUp(std::nullopt);
          return;
        }
        api->setSessionId(it->get<std::string>());
        ApplicationContext* app = ApplicationContext::Instance();
        if (!app) {
          Logger::LogError("login: no application context");
          finish(false);
          return;
        }
        app->updateMyPlayerModel([this, alive] {
          if (alive.expired()) return;
          ApplicationContext* a = ApplicationContext::Instance();
          const auto& pm = a ? a->playerModel() : nullptr;
          Logger::Log("playerid:" + (pm ? pm->id().value_or("") : std::string()));
          finish(true);
        });
        if (GameServiceContext* gs = GameServiceContext::Instance()) {
          gs->uploadId();
        } else {
          Logger::LogWarning("login: no game service context, account link skipped");
        }
      },
      [this, alive](const nlohmann::json&) {
        if (alive.expired()) return;
        finish(false);
      });
}

void LoginHandler::finish(bool ok) {
  Result done = std::move(_cb);
  _cb = nullptr;
  if (done) done(ok);
}
