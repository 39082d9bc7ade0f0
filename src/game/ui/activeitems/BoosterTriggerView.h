#pragma once
#include <memory>
#include <vector>

#include "ui/KPanel.h"
#include "ui/activeitems/BoosterItemView.h"

// The booster bar: one square button per item taken into the race, the
// ones the player starts first. A rescue takes one from the first button
// whose item is a rescue item in stock.
class BoosterTriggerView : public KPanel {
 public:
  static constexpr const char* RESCUED = "crcrescu";
  BoosterTriggerView(double width, double height, std::vector<std::shared_ptr<InventoryItem>> items);
  ~BoosterTriggerView() override;
  void dispose() override;
  const std::vector<std::shared_ptr<BoosterItemView>>& views() const { return _views; }

 private:
  void onRescue();
  std::vector<std::shared_ptr<BoosterItemView>> _views;
  bool _listening = false;
};
