#pragma once
#include <functional>

#include "ui/popup/MechanicPopup.h"

// After a won race on another player's track: watch a video for the ad
// bonus. Its button runs yesCB; every other close runs noCB, once.
class WatchAdForRaceBonusPopup : public MechanicPopup {
 public:
  static constexpr const char* WATCH_ID = "watchad.watch";
  static constexpr const char* CLOSE_ID = "watchad.close";

  WatchAdForRaceBonusPopup(std::function<void()> yesCB, std::function<void()> noCB);
  void close(std::any data = {}) override;

 private:
  std::function<void()> _yes, _no;
  bool _answered = false;
};
