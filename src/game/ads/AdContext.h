#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/IAdManager.h"

// Rewarded videos behind one context. Every video is reported to the game
// server before it plays; the caller grants the reward on
// "ssmanager_rewarded", except for "premium", which this context handles.
class AdContext {
 public:
  static constexpr const char* AD_CONTEXT_PREMIUM = "premium";
  static constexpr const char* AD_CONTEXT_MAINTENANCE = "maintenance";
  static constexpr const char* AD_CONTEXT_RACE = "race";
  static constexpr const char* ON_REWARDED = "ssmanager_rewarded";
  static constexpr const char* UPDATE = "ssmanager_update";
  // The video closed or could not be shown; a reward, if any, may still follow.
  static constexpr const char* VIDEO_CLOSED = "ssmanager_closed";

  // What the ad managers need of screens and the server client that come
  // later; each is filled by its owner and skipped while empty.
  struct Hooks {
    std::function<void(bool show)> loadingScreen;  // the loading screen with hints
    std::function<void(const std::string& playerId, const std::string& adContext)> reportView;  // POST "/watch"
    std::function<void()> showRewardPopup;                      // after a "premium" reward
    std::function<void(bool interactable)> toggleInteractable;  // UI, overlay and popup layers
  };
  static inline Hooks hooks;

  static void init(const std::string& playerId);
  static AdContext* Instance() { return _instance.get(); }
  static void initWith(std::unique_ptr<IAdManager> manager, const std::string& playerId);
  static void destroyForTests();
  ~AdContext();

  IAdManager& adManager() { return *_manager; }
  // The own player's remaining views for a context (0 for unknown ones).
  static int viewsLeft(const std::string& adContext);

 private:
  explicit AdContext(std::unique_ptr<IAdManager> manager);
  std::unique_ptr<IAdManager> _manager;
  static inline std::unique_ptr<AdContext> _instance;
};
