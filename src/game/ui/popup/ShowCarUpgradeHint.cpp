#include "ui/popup/ShowCarUpgradeHint.h"

#include "model/car/CarPartDefinition.h"
#include "ui/UIHooks.h"

ShowCarUpgradeHint::ShowCarUpgradeHint(const CarPartDefinition& def)
    : MechanicPopup(UILoca::text("carupdate.title." + def.type().value_or("")),
                    UILoca::text("carupdate.description." + def.type().value_or("")), true) {
  // The shortest timer the clock has: the next tick, after the opening tap.
  _armTimer = std::make_unique<STimer>(0.1, [this](const std::any&) {
    _armTimer->stop();
    _armed = true;
    initFullscreenClose();
  });
  _armTimer->start();
}

void ShowCarUpgradeHint::dispose() {
  if (isDisposed()) return;
  if (_armTimer) _armTimer->dispose();
  MechanicPopup::dispose();
}
