#pragma once
#include <memory>
#include <vector>

#include "core/IUpdateable.h"
#include "ui/KPanel.h"
#include "ui/activeitems/ActiveItemView.h"

// The column of running item timers, refreshed from the running-items
// controller on every "magcupdate" and counting down by itself between.
class ActiveItemCollectionView : public KPanel, public IUpdateable {
 public:
  static constexpr const char* MOD_UPDATE = "magcupdate";
  ActiveItemCollectionView(double width = 0, double height = 0);
  ~ActiveItemCollectionView() override;
  void update(double seconds) override;
  void dispose() override;
  const std::vector<std::shared_ptr<ActiveItemView>>& views() const { return _views; }

 private:
  void refresh(const class ActiveGadgetsController& controller);
  void layout();
  std::vector<std::shared_ptr<ActiveItemView>> _views;
  bool _listening = false;
};
