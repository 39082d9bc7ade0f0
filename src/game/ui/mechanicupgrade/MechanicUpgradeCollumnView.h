#pragma once
#include <memory>
#include <vector>

#include "ui/KPanel.h"
#include "ui/mechanicupgrade/MechanicUpgradeView.h"

class MechanicUpgradeModel;

// One column of the mechanic tree: square cells (half the column wide)
// stacked without gaps and centred in the column.
class MechanicUpgradeCollumnView : public KPanel {
 public:
  MechanicUpgradeCollumnView(double width, double height,
                             const std::vector<std::shared_ptr<MechanicUpgradeModel>>& nodes);
  const std::vector<std::shared_ptr<MechanicUpgradeView>>& views() const { return _views; }

 private:
  std::vector<std::shared_ptr<MechanicUpgradeView>> _views;
};
