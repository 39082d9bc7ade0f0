#pragma once
#include <functional>
#include <string>

// The rewarded video offered after a race.
class IRaceAds {
 public:
  virtual ~IRaceAds() = default;
  virtual bool canShowVideo() const = 0;
  virtual bool hasAdViewsLeft(const std::string& placement) const = 0;
  // Plays the video; exactly one of the two callbacks follows: rewarded when
  // it was watched to its end, notRewarded when it was closed early or failed.
  virtual void playVideo(const std::string& placement, std::function<void()> rewarded,
                         std::function<void()> notRewarded) = 0;
};
