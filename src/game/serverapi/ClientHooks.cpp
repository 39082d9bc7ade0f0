/*
 * Connects the core's hooks to the server client, the credential store, the event bus and the
 * state machine. The functions hold no state and look up the shared instances on each call. The
 * account calls do nothing when there is no server client.
 */
#include "serverapi/ClientHooks.h"

#include <any>

#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "gameservice/GameServiceContext.h"
#include "model/PlayerModel.h"
#include "model/SettingsModel.h"
#include "serverapi/CredentialStore.h"
#include "serverapi/ServerAPI.h"

namespace {
// The server-error state's transition.
constexpr const char* SERVER_ERROR_SWITCH = "ose_apsm";

// The signed-in game-service account's proof, sent beside its id.
std::string proof() {
  // No game-service context or no proof gives an empty string.
  GameServiceContext* gs = GameServiceContext::Instance();
  return gs ? gs->gameService().accountProof().value_or("") : std::string();
}
}  // namespace

void ClientHooks::reloadPlayer(std::function<void()> done, bool silent) {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::LogError("reloading the own player: no server client");
    // On this path done is not called.
    return;
  }
  api->getMyModel(
      [done = std::move(done)](const nlohmann::json& reply) {
        auto model = std::make_shared<PlayerModel>(&reply);
        // The new model and then its player id are set before done runs, so done already sees the
        // new player. Both instances are looked up again because the reply arrives later, when
        // either may be gone.
        if (ApplicationContext* app = ApplicationContext::Instance()) app->setPlayerModel(model);
        if (ServerAPI* a = ServerAPI::Instance()) a->setPlayerId(model->id().value_or(""));
        if (done) done();
      },
      silent);
}

void ClientHooks::setGameService(const std::optional<std::string>& id, const std::string& name,
                                 GameServiceContext::ServerHooks::ReplyFn reply) {
  // A missing id is sent as an empty string, and the proof is read at the moment of the call.
  if (ServerAPI* api = ServerAPI::Instance()) api->setGameserviceId(id.value_or(""), name, std::move(reply), proof());
}

void ClientHooks::restoreAccount(const std::optional<std::string>& id, GameServiceContext::ServerHooks::ReplyFn reply) {
  if (ServerAPI* api = ServerAPI::Instance()) api->restoreAccount(id.value_or(""), std::move(reply), proof());
}

void ClientHooks::storeCredentials(const std::string& password) { CredentialStore::Instance().store(password); }

void ClientHooks::announceSettingsSaved() { GlobalEventDispatcher::Instance().dispatchEventWith(SettingsModel::SAVED); }

void ClientHooks::announcePlayerUpdate() { GlobalEventDispatcher::Instance().dispatchEventWith(PlayerModel::UPDATE); }

void ClientHooks::serverGaveUp(const std::optional<ServerError>& error) {
  std::any data;
  // Without an error the data stays an empty any, so the receiver must check for a value before it
  // casts.
  if (error) data = *error;
  StateMachineDispatcher::Instance().sendSwitchStateRequest(SERVER_ERROR_SWITCH, data);
}
