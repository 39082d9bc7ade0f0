/*
 * Holds the one game service in use, reports achievements to it and links its account with the
 * game account. The link runs through the server hooks as a chain of replies: setGameService
 * first, then either a leaderboard update or a restore, which stores the password and requests a
 * state switch. A reply without a "result" object ends the chain.
 */
#include "gameservice/GameServiceContext.h"

#include "context/ApplicationContext.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "gameservice/GameServiceResponse.h"
#include "gameservice/MockService.h"
#include "model/PlayerModel.h"
#include "serverapi/ClientConfig.h"

namespace {
// Achievement ids are deployment settings of the real service.
constexpr const char* FULL_HOUSE_ID = "full_house";
constexpr const char* FRIENDLY_ID = "friendly";
constexpr const char* AWW_YISS_ID = "aww_yiss";
constexpr const char* SUPERIOR_ID = "superior";
constexpr const char* RACING_HERO_ID = "racing_hero";

// Null unless the reply is an object whose "result" is itself an object; the pointer refers into
// reply and is valid only while that lives.
const nlohmann::json* resultOf(const nlohmann::json& reply) {
  if (!reply.is_object()) return nullptr;
  auto it = reply.find("result");
  return it != reply.end() && it->is_object() ? &*it : nullptr;
}
}  // namespace

void GameServiceContext::init() {
  _instance.reset(new GameServiceContext(std::make_unique<MockService>(ClientConfig::current().gameServiceKey), true));
}

void GameServiceContext::initWith(std::unique_ptr<IGameService> service) {
  _instance.reset(new GameServiceContext(std::move(service), false));
}

void GameServiceContext::destroyForTests() { _instance.reset(); }

void GameServiceContext::uploadId() {
  if (!server.setGameService) {
    Logger::LogWarning("uploadId: no server client installed");
    return;
  }
  server.setGameService(_service->playerId(), _service->serviceName(), [this](const nlohmann::json& reply) {
    const nlohmann::json* result = resultOf(reply);
    if (!result) return;
    GameServiceResponse link(*result);
    Logger::Log("game service in sync:", link.inSync() ? "true" : "false");
    // When both accounts agree there is nothing to restore; the current score is sent, provided a
    // player model exists.
    if (link.inSync()) {
      ApplicationContext* app = ApplicationContext::Instance();
      if (app && app->playerModel()) _service->setLeaderboardScore(app->playerModel()->leaderboardScore());
      return;
    }
    if (!server.restore) return;
    server.restore(_service->playerId(), [](const nlohmann::json& restoreReply) {
      const nlohmann::json* restored = resultOf(restoreReply);
      if (!restored) return;
      GameServiceResponse response(*restored);
      // Without a password the stored credentials and the current state are left as they are.
      if (!response.pw()) return;
      // Credentials go in before the switch request, so the next state can already find them.
      if (server.storeCredentials) server.storeCredentials(*response.pw());
      StateMachineDispatcher::Instance().sendSwitchStateRequest("orld");
    });
  });
}

void GameServiceContext::achievement(const char* id, bool unlock) {
  // On other platforms achievements are dropped before they reach the service; on Android an
  // increment counts by 1.
  if (!DeviceType::isAndroid()) return;
  if (unlock) {
    _service->unlockAchievement(id);
  } else {
    _service->incrementAchievement(id, 1);
  }
}

void GameServiceContext::unlockFullHouse() { achievement(FULL_HOUSE_ID, true); }
void GameServiceContext::incrementFriendly() { achievement(FRIENDLY_ID, false); }
void GameServiceContext::incrementFirstPlace() { achievement(AWW_YISS_ID, false); }
void GameServiceContext::incrementBoostTrack() { achievement(RACING_HERO_ID, false); }
void GameServiceContext::unlockSuperior() { achievement(SUPERIOR_ID, true); }
