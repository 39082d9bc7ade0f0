#pragma once
#include <functional>
#include <optional>
#include <string>

#include "gameservice/GameServiceContext.h"
#include "serverapi/ServerError.h"

// What the server client, the credentials keeper and the models do for the
// application core through its hooks: the own-player reload ("get"), the
// game-service account link, the model events on the global bus and the
// server-error switch of a request that gave up. The game's assembly puts
// them into the hooks.
class ClientHooks {
 public:
  ClientHooks() = delete;

  // ApplicationContext::reloadPlayerHook: a new own player from "get".
  static void reloadPlayer(std::function<void()> done, bool silent);
  // GameServiceContext::server: the account link, its restore, its password.
  static void setGameService(const std::optional<std::string>& id, const std::string& name,
                             GameServiceContext::ServerHooks::ReplyFn reply);
  static void restoreAccount(const std::optional<std::string>& id, GameServiceContext::ServerHooks::ReplyFn reply);
  static void storeCredentials(const std::string& password);
  // The models' events on the global bus.
  static void announceSettingsSaved();
  static void announcePlayerUpdate();
  // A request that gave up after its re-sends: the server-error switch.
  static void serverGaveUp(const std::optional<ServerError>& error);
};
