#pragma once
#include <functional>
#include <optional>
#include <string>

// One implementation of the platform's game service.
class IGameService {
 public:
  virtual ~IGameService() = default;
  virtual void init(std::function<void()> initDone) = 0;  // calls back whatever the outcome
  virtual void connect() = 0;
  virtual void disconnect() = 0;
  virtual void unlockAchievement(const std::string& id) = 0;
  virtual void incrementAchievement(const std::string& id, int value) = 0;
  virtual void setLeaderboardScore(int score) = 0;
  virtual void showAchievements() = 0;
  virtual void showLeaderboard() = 0;
  virtual bool hadErrorOnInit() const = 0;
  virtual bool isConnected() const = 0;
  virtual std::optional<std::string> playerId() const = 0;
  virtual std::string serviceName() const = 0;
  virtual std::string initResultLoca() const = 0;
  // What proves the signed-in account to the game server (sent beside its id); none
  // when nobody is signed in.
  virtual std::optional<std::string> accountProof() const { return std::nullopt; }
};
