#pragma once
#include <functional>
#include <memory>

#include "ui/KButton.h"

class TrackModel;

// The editor's extend button: blinking and enabled while the track may grow,
// else locked with the level the next extension needs.
class UpgradeTrackButton : public KButton {
 public:
  static constexpr const char* ID = "upgradetrack";
  static constexpr double ICON_SCALE = 0.75;

  UpgradeTrackButton(std::function<void()> extendCB, std::shared_ptr<TrackModel> track);
  bool extendable() const { return _extendable; }

 private:
  bool _extendable = false;
};
