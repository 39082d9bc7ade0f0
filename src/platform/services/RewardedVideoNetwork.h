#pragma once
#include <functional>
#include <string>

namespace platform::services {

// The ad network's rewarded videos.
class RewardedVideoNetwork {
 public:
  enum class Notice {
    StartSucceeded,
    StartFailed,
    AvailabilityChanged,
    Opened,
    Started,
    Ended,
    Closed,
    ShowFailed,
    Rewarded
  };
  virtual ~RewardedVideoNetwork() = default;
  // flag: the availability for AvailabilityChanged, unused otherwise.
  virtual void setListener(std::function<void(Notice notice, bool flag)> listener) = 0;
  virtual void start(const std::string& appKey, const std::string& userId) = 0;
  virtual void show() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
};

}  // namespace platform::services
