#pragma once
#include <functional>
#include <string>

#include "controller/finish/IRaceAds.h"
#include "platform/time/Timer.h"

// The rewarded video after a race on the ad context. Exactly one outcome
// follows a play: rewarded on "ssmanager_rewarded"; not rewarded when no
// video can be shown, when the video closed and no reward followed within
// CLOSE_GRACE_MS, or when nothing is heard for GIVE_UP_MS, so the finish
// never waits for good.
class RaceAds : public IRaceAds {
 public:
  static constexpr int GIVE_UP_MS = 60000;
  static constexpr int CLOSE_GRACE_MS = 1000;
  ~RaceAds() override;
  bool canShowVideo() const override;
  bool hasAdViewsLeft(const std::string& placement) const override;
  void playVideo(const std::string& placement, std::function<void()> rewarded,
                 std::function<void()> notRewarded) override;

 private:
  void settle(bool paid);
  std::function<void()> _rewarded;
  std::function<void()> _notRewarded;
  platform::DelayedCallId _giveUp = 0;
  platform::DelayedCallId _closeGrace = 0;
  bool _listening = false;
};
