/*
 * Runs one log-in attempt: stored record, password, log-in request, session id, then the reload of
 * the own player. Every outcome leaves through finish, which uses up the callback, so an attempt
 * reports at most once. The server's replies arrive later and first check _alive, since the
 * handler may be gone by then.
 */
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
// The password of a stored record, or none, read the way the store judged it.
std::optional<std::string> passwordOf(const std::string& text) {
  std::string problem;
  std::optional<std::string> pw = CredentialStore::passwordOf(text, &problem);
  if (!pw) Logger::LogError("error at parsing player creds: " + problem);
  return pw;
}
}  // namespace

bool LoginHandler::isRefusal(const nlohmann::json& errorRecord) {
  // A request that gave up without a server record passes null, which is no refusal. With the type
  // matching, code 401 or no code at all is a refusal, code 503 is not.
  if (!errorRecord.is_object()) return false;
  auto type = errorRecord.find("type");
  if (type == errorRecord.end() || !type->is_string() || type->get<std::string>() != REFUSAL_TYPE) return false;
  // A server in trouble may wrap anything in a record; a refusal is never a 5xx.
  auto code = errorRecord.find("code");
  return code == errorRecord.end() || !code->is_number() || code->get<double>() < 500;
}

const char* LoginHandler::name(Outcome o) {
  switch (o) {
    case Outcome::LoggedIn:
      return "logged in";
    case Outcome::Refused:
      return "refused";
    case Outcome::Unreadable:
      return "unreadable record";
    case Outcome::Unavailable:
      return "server unavailable";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

void LoginHandler::login(Result cb) {
  _cb = std::move(cb);
  std::optional<std::string> record = CredentialStore::Instance().load();
  std::optional<std::string> password = record ? passwordOf(*record) : std::nullopt;
  ServerAPI* api = ServerAPI::Instance();
  // Checked before the password, so without a server client even an unreadable record ends as
  // Unavailable.
  if (!api) {
    finish(Outcome::Unavailable);
    return;
  }
  // Also taken when no record is stored at all.
  if (!password) {
    finish(Outcome::Unreadable);
    return;
  }
  // The handler holds the only shared pointer to the flag, so expired() turns true once it is
  // destroyed.
  std::weak_ptr<bool> alive = _alive;
  api->loginPlayerModel(
      *password,
      [this, alive, api](const nlohmann::json& reply) {
        if (alive.expired()) return;
        auto it = reply.is_object() ? reply.find("sessionid") : reply.end();
        if (it == reply.end() || !it->is_string() || it->get<std::string>().empty()) {
          Logger::LogError("login: the reply carries no session id");
          finish(Outcome::Unavailable);
          // This reply counted as a success for the request, so the switch has to be asked for
          // here. The call is static and stays valid if the callback in finish destroyed the
          // handler.
          KestrunRequest::reportGiveUp(std::nullopt);
          return;
        }
        // Set before the reload, which already needs the session.
        api->setSessionId(it->get<std::string>());
        ApplicationContext* app = ApplicationContext::Instance();
        if (!app) {
          Logger::LogError("login: no application context");
          finish(Outcome::Unavailable);
          return;
        }
        app->updateMyPlayerModel([this, alive] {
          if (alive.expired()) return;
          ApplicationContext* a = ApplicationContext::Instance();
          const auto& pm = a ? a->playerModel() : nullptr;
          Logger::Log("playerid:" + (pm ? pm->id().value_or("") : std::string()));
          finish(Outcome::LoggedIn);
        });
        if (GameServiceContext* gs = GameServiceContext::Instance()) {
          gs->uploadId();
        } else {
          Logger::LogWarning("login: no game service context, account link skipped");
        }
      },
      [this, alive](const nlohmann::json& error) {
        if (alive.expired()) return;
        finish(isRefusal(error) ? Outcome::Refused : Outcome::Unavailable);
      });
}

void LoginHandler::finish(Outcome outcome) {
  // Emptied before the call, because the callback may start another log-in or destroy this
  // handler.
  Result done = std::move(_cb);
  _cb = nullptr;
  if (done) done(outcome);
}
