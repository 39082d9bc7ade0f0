/*
 * Builds one square cell per node and stacks them from top to bottom in the given order.
 */
#include "ui/mechanicupgrade/MechanicUpgradeCollumnView.h"

MechanicUpgradeCollumnView::MechanicUpgradeCollumnView(double width, double height,
                                                       const std::vector<std::shared_ptr<MechanicUpgradeModel>>& nodes)
    : KPanel(width, height) {
  const double side = width / 2;
  // Width 100, height 400 and three nodes give side 50 and a first y of 125; a stack taller than
  // the column starts above it.
  double y = (height - static_cast<double>(nodes.size()) * side) / 2;
  for (const auto& node : nodes) {
    auto cell = std::make_shared<MechanicUpgradeView>(side, side, node);
    cell->setPosition(static_cast<float>((width - side) / 2), static_cast<float>(y));
    addChild(cell);
    _views.push_back(cell);
    y += side;
  }
}
