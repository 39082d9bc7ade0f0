#pragma once
#include <memory>
#include <string>

#include "ads/IAdManager.h"
#include "platform/events/EventDispatcher.h"

namespace platform::services {
class RewardedVideoNetwork;
}

// Rewarded videos from the ad network on the phones. Every end of a video
// (finished, closed, failed to show, paid) gives touch input and the music
// back; a paid one then fires "ssmanager_rewarded".
class SupersonicManager : public IAdManager {
 public:
  explicit SupersonicManager(std::shared_ptr<platform::services::RewardedVideoNetwork> network);
  ~SupersonicManager() override;
  // The ad network's app key; a game-rules value from the server.
  static inline std::string appKey;

  void init(const std::string& userId) override;
  bool canShowVideo() override { return _available && _videoLoaded; }
  bool hasAdViewsLeft(const std::string& adContext) override;
  void playVideo(const std::string& adContext) override;
  const std::string& currentAdContext() const override { return _currentAdContext; }

 private:
  void videoOver();
  std::shared_ptr<platform::services::RewardedVideoNetwork> _network;
  bool _available = false;
  bool _videoLoaded = false;
  std::string _userId;
  std::string _currentAdContext;
  platform::ListenerId _activate = 0, _deactivate = 0;
};
