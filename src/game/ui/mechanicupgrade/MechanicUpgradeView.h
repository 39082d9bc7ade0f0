#pragma once
#include <memory>

#include "ui/KPanel.h"
#include "ui/TapHelper.h"

class MechanicUpgradeModel;

// One cell of the mechanic tree: the node's icon over a blurred copy of it
// on a blue panel, its title below. A tap does nothing.
class MechanicUpgradeView : public KPanel {
 public:
  MechanicUpgradeView(double width, double height, std::shared_ptr<MechanicUpgradeModel> node);
  ~MechanicUpgradeView() override;
  void dispose() override;
  const std::shared_ptr<MechanicUpgradeModel>& model() const { return _model; }

 private:
  std::shared_ptr<MechanicUpgradeModel> _model;
  std::unique_ptr<TapHelper> _tap;
  platform::DisplayObjectPtr _blurred;
};
