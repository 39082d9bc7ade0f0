#pragma once
#include <functional>
#include <memory>

#include "ui/popup/MechanicPopup.h"

class TrackModel;

// Asks whether to extend the own track for its next segment's price.
class ExtendTrackPopup : public MechanicPopup {
 public:
  static constexpr const char* BUTTON_ID = "upgradetrackpurchase";
  ExtendTrackPopup(const TrackModel& track, std::function<void()> okCB);
};
