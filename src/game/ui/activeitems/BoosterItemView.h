#pragma once
#include <memory>

#include "model/physics/gadgets/GadgetCollectData.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

class InventoryItem;

// One item taken into the race: a button (passive items stay disabled)
// with a stock badge. A tap uses one and fires the same events as picking
// the item up on the track.
class BoosterItemView : public KPanel {
 public:
  BoosterItemView(double width, double height, const InventoryItem& item);
  void update();
  void dispose() override;
  const std::shared_ptr<InventoryItem>& item() const { return _item; }
  const KButtonPtr& button() const { return _button; }
  std::string countText() const { return _count ? _count->text() : std::string(); }

 private:
  void onTap();
  std::shared_ptr<InventoryItem> _item;
  KButtonPtr _button;
  KTextFieldPtr _count;
  GadgetCollectData _collect;
};
