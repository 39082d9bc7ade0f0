/*
 * Walks the upgrade tree level by level from its root and gives each level a column. Once the
 * columns stand, a second pass joins each cell to the cells it requires. The cells are collected
 * across columns for that pass, while the columns own them as children.
 */
#include "ui/mechanicupgrade/OccludingMechanicUpgradesView.h"

#include <set>

#include "context/LayerContext.h"
#include "model/MechanicUpgradeConfig.h"
#include "ui/mechanicupgrade/UpgradeConnectionHelper.h"

OccludingMechanicUpgradesView::OccludingMechanicUpgradesView(double gridCellWidth, double height,
                                                             const MechanicUpgradeConfig* tree)
    : OccludingSidescroller(gridCellWidth, LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT), _height(height) {
  if (!tree) return;
  std::vector<std::shared_ptr<MechanicUpgradeModel>> level;
  if (auto root = tree->getFirst()) level.push_back(root);
  std::set<std::string> placed;
  const double columnW = 0.33 * LayerContext::WINDOW_WIDTH;
  double x = 0;
  while (!level.empty()) {
    // The whole level is marked before its successors are gathered, so a link back to this or an
    // earlier column is dropped and the loop ends.
    for (const auto& n : level) placed.insert(n->id());
    auto column = std::make_shared<MechanicUpgradeCollumnView>(columnW, height, level);
    column->setPosition(static_cast<float>(x), 0);
    addChild(column);
    _columns.push_back(column);
    // A window 1000 wide puts the columns at 0, 330 and 660.
    x += columnW;
    for (const auto& cell : column->views()) _cells.push_back(cell);
    std::vector<std::shared_ptr<MechanicUpgradeModel>> next;
    for (const auto& n : level)
      for (const auto& m : tree->getNext(n->id()))
        if (!placed.count(m->id())) next.push_back(m);
    level = std::move(next);
  }
  // Runs after the columns are placed, since the line ends come from cell and column positions.
  for (const auto& cell : _cells) {
    for (const auto& id : cell->model()->required()) {
      for (const auto& other : _cells) {
        if (other->model()->id() != id) continue;
        auto holder = std::make_shared<platform::Sprite>();
        _lines += UpgradeConnectionHelper::drawConnection(*holder, *cell, *other);
        // Moves the segments out of the temporary holder to become direct children of this view.
        // Counting down keeps the remaining indices valid while children are removed.
        for (int i = holder->numChildren() - 1; i >= 0; --i) {
          auto line = holder->getChildAt(i);
          holder->removeChild(line.get());
          addChild(line);
        }
        break;
      }
    }
  }
}

void OccludingMechanicUpgradesView::dispose() {
  for (auto& c : _columns) c->dispose();
  _columns.clear();
  _cells.clear();
  OccludingSidescroller::dispose();
}
