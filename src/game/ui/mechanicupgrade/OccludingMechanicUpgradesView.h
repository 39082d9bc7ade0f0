#pragma once
#include <memory>
#include <vector>

#include "core/utils/OccludingSidescroller.h"
#include "ui/mechanicupgrade/MechanicUpgradeCollumnView.h"

class MechanicUpgradeConfig;

// The mechanic tree from left to right: the root's column, then for each
// column the nodes that require one of its nodes, with an elbow line from
// each node to each node it requires. Only the parts near the screen show.
class OccludingMechanicUpgradesView : public OccludingSidescroller {
 public:
  // tree: none shows nothing. A node reached again through a cycle of
  // requirements is left out, so the columns always end.
  OccludingMechanicUpgradesView(double gridCellWidth, double height, const MechanicUpgradeConfig* tree);
  float height() const override { return static_cast<float>(_height); }
  const std::vector<std::shared_ptr<MechanicUpgradeCollumnView>>& columns() const { return _columns; }
  const std::vector<std::shared_ptr<MechanicUpgradeView>>& cells() const { return _cells; }
  int lineCount() const { return _lines; }
  void dispose() override;

 private:
  double _height;
  std::vector<std::shared_ptr<MechanicUpgradeCollumnView>> _columns;
  std::vector<std::shared_ptr<MechanicUpgradeView>> _cells;
  int _lines = 0;
};
