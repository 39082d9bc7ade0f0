#pragma once
#include <string>

#include "ads/IAdManager.h"
#include "platform/time/Timer.h"

// Rewarded videos on the development client: a pretend video of 2000 ms
// behind the loading screen, always available, always paying out.
class MockAdManager : public IAdManager {
 public:
  static constexpr double VIDEO_MS = 2000;
  ~MockAdManager() override;
  void init(const std::string& userId) override { _userId = userId; }
  bool canShowVideo() override { return true; }
  bool hasAdViewsLeft(const std::string& adContext) override;
  void playVideo(const std::string& adContext) override;
  const std::string& currentAdContext() const override { return _currentAdContext; }

 private:
  std::string _userId;
  std::string _currentAdContext;
  platform::DelayedCallId _pending = 0;
};
