#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "gameservice/IGameService.h"

// The platform's game service (achievements, leaderboard, account link).
// Only Android has a real one; everywhere else MockService stands in.
class GameServiceContext {
 public:
  static constexpr const char* LOGGED_IN = "gsc_loggedin";
  static constexpr const char* UPDATE = "gsc_update";

  // What the account link needs of the server client and the credentials
  // keeper; filled by them at start-up.
  struct ServerHooks {
    using ReplyFn = std::function<void(const nlohmann::json& reply)>;
    // "setgameservice" {"id", "name"}, silent
    std::function<void(const std::optional<std::string>& id, const std::string& name, ReplyFn)> setGameService;
    // "restorewithgameservice" {"id"}, silent
    std::function<void(const std::optional<std::string>& id, ReplyFn)> restore;
    // Stores {"pw": password} as the credentials record.
    std::function<void(const std::string& password)> storeCredentials;
  };
  static inline ServerHooks server;

  static void init();
  static GameServiceContext* Instance() { return _instance.get(); }
  static void initWith(std::unique_ptr<IGameService> service);
  static void destroyForTests();

  IGameService& gameService() { return *_service; }
  bool isMock() const { return _mock; }
  // Links the signed-in service account with the game account; restores the
  // game account of the service account when the server says they differ.
  void uploadId();

  void unlockFullHouse();
  void incrementFriendly();
  void incrementFirstPlace();
  void incrementBoostTrack();
  void unlockSuperior();

 private:
  GameServiceContext(std::unique_ptr<IGameService> service, bool mock) : _service(std::move(service)), _mock(mock) {}
  void achievement(const char* id, bool unlock);
  std::unique_ptr<IGameService> _service;
  bool _mock;
  static inline std::unique_ptr<GameServiceContext> _instance;
};
