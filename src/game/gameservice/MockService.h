#pragma once
#include "core/logging/Logger.h"
#include "gameservice/IGameService.h"

// The game service wherever no real one exists: starts at once, nobody signs in.
class MockService : public IGameService {
 public:
  void init(std::function<void()> initDone) override {
    if (initDone) initDone();
  }
  void connect() override {}
  void disconnect() override { Logger::Log("MockService: disconnect"); }
  void unlockAchievement(const std::string&) override {}
  void incrementAchievement(const std::string&, int) override {}
  void setLeaderboardScore(int) override {}
  void showAchievements() override {}
  void showLeaderboard() override {}
  bool hadErrorOnInit() const override { return true; }
  bool isConnected() const override { return false; }
  std::optional<std::string> playerId() const override { return std::nullopt; }
  std::string serviceName() const override { return "Mock"; }
  std::string initResultLoca() const override { return ""; }
};
