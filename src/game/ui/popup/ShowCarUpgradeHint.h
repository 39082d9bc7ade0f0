#pragma once
#include <memory>

#include "core/utils/STimer.h"
#include "ui/popup/MechanicPopup.h"

class CarPartDefinition;

// What upgrading one car part does; a tap anywhere closes it, armed a
// moment after it is made so the tap that opened it does not.
class ShowCarUpgradeHint : public MechanicPopup {
 public:
  explicit ShowCarUpgradeHint(const CarPartDefinition& def);
  void dispose() override;
  bool tapCloseArmed() const { return _armed; }

 private:
  std::unique_ptr<STimer> _armTimer;
  bool _armed = false;
};
