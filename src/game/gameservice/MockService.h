#pragma once
#include <optional>
#include <string>
#include <utility>

#include "core/logging/Logger.h"
#include "gameservice/IGameService.h"
#include "platform/secure/SecureRandom.h"

// The game service wherever no real one exists: starts at once; nobody signs in
// unless a player id is given. The account proof it issues is signed with the
// development key that the local server checks (the "gameservicekey" setting).
class MockService : public IGameService {
 public:
  explicit MockService(std::string proofKey = {}, std::optional<std::string> player = std::nullopt)
      : _proofKey(std::move(proofKey)), _player(std::move(player)) {}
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
  bool hadErrorOnInit() const override { return !_player; }
  bool isConnected() const override { return _player.has_value(); }
  std::optional<std::string> playerId() const override { return _player; }
  std::string serviceName() const override { return "Mock"; }
  std::string initResultLoca() const override { return ""; }
  std::optional<std::string> accountProof() const override {
    if (!_player) return std::nullopt;
    return platform::serviceProofHex(_proofKey, *_player);
  }

 private:
  std::string _proofKey;
  std::optional<std::string> _player;
};
