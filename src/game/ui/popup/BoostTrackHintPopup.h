#pragma once
#include <functional>
#include <string>

#include "ui/popup/MechanicPopup.h"

// Asks whether to boost another player's track; OK (also a tutorial event,
// "upgradetrackpurchase") runs okCB and closes.
class BoostTrackHintPopup : public MechanicPopup {
 public:
  static constexpr const char* BUTTON_ID = "upgradetrackpurchase";
  BoostTrackHintPopup(const std::string& playername, std::function<void()> okCB);
};
