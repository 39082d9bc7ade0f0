/*
 * An abstract interface with no code of its own: callers hand over a Listener and a start
 * callback, and read isSignedIn for the current state. signIn and signOut return nothing, so their
 * outcome has to come through the Listener or isSignedIn.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform::services {

// The platform's game-service account with achievements and a leaderboard.
class GameServicesClient {
 public:
  struct Listener {
    std::function<void(const std::string& playerId)> onSignedIn;
    // Carries no reason, so the receiver has to ask isSignedIn.
    std::function<void()> onSignInStateChanged;  // sign-out, error, cancel, settings closed
  };
  virtual ~GameServicesClient() = default;
  virtual void start(std::function<void(int status)> done) = 0;  // status 0 = success
  virtual void setListener(Listener listener) = 0;
  virtual void signIn() = 0;
  virtual void signOut() = 0;
  virtual bool isSignedIn() const = 0;
  virtual void unlockAchievement(const std::string& id) = 0;
  virtual void incrementAchievement(const std::string& id, int value) = 0;
  virtual void submitScore(const std::string& leaderboardId, int score) = 0;
  virtual void showAchievements() = 0;
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace platform::services
