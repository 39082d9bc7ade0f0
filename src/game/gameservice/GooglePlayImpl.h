#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gameservice/IGameService.h"
#include "platform/services/GameServicesClient.h"

// The game service on Android, through the device's game-services client:
// achievements and the leaderboard once the client started and a player
// signed in. The leaderboard id is the deployment's. No account proof is
// issued yet, so the game server links no account of this service.
class GooglePlayImpl : public IGameService {
 public:
  explicit GooglePlayImpl(std::shared_ptr<platform::services::GameServicesClient> client,
                          std::string leaderboardId = "stars");

  void init(std::function<void()> initDone) override;
  void connect() override;
  void disconnect() override;
  void unlockAchievement(const std::string& id) override;
  void incrementAchievement(const std::string& id, int value) override;
  void setLeaderboardScore(int score) override;
  void showAchievements() override;
  void showLeaderboard() override;
  bool hadErrorOnInit() const override { return !_available; }
  bool isConnected() const override { return _client && _client->isSignedIn(); }
  std::optional<std::string> playerId() const override { return _gpPlayer; }
  std::string serviceName() const override { return "GooglePlay"; }
  std::string initResultLoca() const override { return _initResult; }

  // The client's start result (0 = success).
  void onStarted(int status);

 private:
  bool ready() const { return _available && _gpPlayer.has_value(); }
  std::shared_ptr<platform::services::GameServicesClient> _client;
  std::string _leaderboardId;
  std::function<void()> _initDone;
  bool _available = false;
  std::optional<std::string> _gpPlayer;  // the last signed-in player's id
  std::string _initResult;
};
