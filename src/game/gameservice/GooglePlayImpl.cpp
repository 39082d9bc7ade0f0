/*
 * Drives the device's game-services client and turns its callbacks into game events. init starts
 * the client, onStarted records the outcome and installs the sign-in listener, and connect then
 * asks for a sign-in whose result arrives through that listener. Achievement and leaderboard calls
 * are dropped silently until the start succeeded and a player id has been recorded.
 */
#include "gameservice/GooglePlayImpl.h"

#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "gameservice/GameServiceContext.h"

GooglePlayImpl::GooglePlayImpl(std::shared_ptr<platform::services::GameServicesClient> client,
                               std::string leaderboardId)
    : _client(std::move(client)), _leaderboardId(std::move(leaderboardId)) {}

void GooglePlayImpl::init(std::function<void()> initDone) {
  _initDone = std::move(initDone);
  if (!_client) {
    // Without a client, -1 takes the default branch: the service stays unavailable, but initDone
    // still runs.
    onStarted(-1);
    return;
  }
  _client->start([this](int status) { onStarted(status); });
}

void GooglePlayImpl::onStarted(int status) {
  _available = false;
  switch (status) {
    case 0: {
      _initResult = "SUCCESS";
      platform::services::GameServicesClient::Listener listener;
      listener.onSignedIn = [this](const std::string& playerId) {
        // Set before the events go out, so their handlers already read the new id from playerId.
        _gpPlayer = playerId;
        GlobalEventDispatcher::Instance().dispatchEventWith(GameServiceContext::UPDATE);
        GlobalEventDispatcher::Instance().dispatchEventWith(GameServiceContext::LOGGED_IN);
      };
      // A sign-out keeps the last player's record until the next sign-in.
      listener.onSignInStateChanged = [] {
        GlobalEventDispatcher::Instance().dispatchEventWith(GameServiceContext::UPDATE);
      };
      _client->setListener(std::move(listener));
      _available = true;
      break;
    }
    case 1:
      _initResult = "SERVICE_MISSING";
      break;
    case 2:
      _initResult = "SERVICE_VERSION_UPDATE_REQUIRED";
      break;
    case 3:
      _initResult = "SERVICE_DISABLED";
      break;
    case 9:
      _initResult = "SERVICE_INVALID";
      break;
    case 18:
      _initResult = "SERVICE_UPDATING";
      break;
    default:
      break;
  }
  Logger::Log("game service start:", status, _initResult);
  // Moved to a local first, so a callback that calls init again can set a new _initDone while it
  // runs.
  if (auto done = std::move(_initDone)) done();
}

void GooglePlayImpl::connect() {
  if (!_available) {
    // No sign-in follows, but UPDATE still lets listeners react to the attempt.
    GlobalEventDispatcher::Instance().dispatchEventWith(GameServiceContext::UPDATE);
    return;
  }
  _client->signIn();
}

void GooglePlayImpl::disconnect() {
  if (!isConnected()) return;
  _client->signOut();
  GlobalEventDispatcher::Instance().dispatchEventWith(GameServiceContext::UPDATE);
}

void GooglePlayImpl::unlockAchievement(const std::string& id) {
  if (ready()) _client->unlockAchievement(id);
}
void GooglePlayImpl::incrementAchievement(const std::string& id, int value) {
  if (ready()) _client->incrementAchievement(id, value);
}
void GooglePlayImpl::setLeaderboardScore(int score) {
  if (ready()) _client->submitScore(_leaderboardId, score);
}
void GooglePlayImpl::showAchievements() {
  if (ready()) _client->showAchievements();
}
void GooglePlayImpl::showLeaderboard() {
  if (ready()) _client->showLeaderboard(_leaderboardId);
}
