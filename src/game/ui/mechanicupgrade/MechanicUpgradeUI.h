#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "ui/KPanel.h"
#include "ui/list/VerticalDirectionList.h"
#include "ui/mechanicupgrade/OccludingMechanicUpgradesView.h"

// The mechanic-upgrade screen: the tree of `GameContext` in a list that
// scrolls sideways. Without a tree the screen stays empty.
class MechanicUpgradeUI : public KPanel, public IUpdateable {
 public:
  static constexpr double GRID_CELL = 0.3;  // of the window width

  static void create();
  static void close();
  static MechanicUpgradeUI* instance() { return _instance.get(); }

  MechanicUpgradeUI();
  void update(double timeDelta) override;
  void dispose() override;
  const std::shared_ptr<OccludingMechanicUpgradesView>& tree() const { return _tree; }

 private:
  static inline std::shared_ptr<MechanicUpgradeUI> _instance;
  std::shared_ptr<VerticalDirectionList> _list;
  std::shared_ptr<OccludingMechanicUpgradesView> _tree;
};
