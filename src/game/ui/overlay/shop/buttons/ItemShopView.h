#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/IUpdateable.h"
#include "model/InventoryItem.h"
#include "ui/KLabeledIcon.h"
#include "ui/KTextField.h"
#include "ui/overlay/shop/buttons/ShopPanelButton.h"

class ItemImage;

// One booster item in the shop: picture, name, description, the stack the
// player holds (stackable items) and either its price or why it cannot be
// bought now (then the entry is disabled). Every bought item refreshes it.
class ItemShopView : public ShopPanelButton {
 public:
  ItemShopView(double width, double height, std::shared_ptr<InventoryItem> item);
  ~ItemShopView() override;
  void dispose() override;

  // The reason the item cannot be bought now, as text, or none.
  static std::optional<std::string> lockReason(const InventoryItem& item);
  // The stack of the item among the player's car items (0 without one).
  static int stackHeld(const InventoryItem& item);

  const std::shared_ptr<InventoryItem>& item() const { return _item; }
  const std::shared_ptr<KLabeledIcon>& costLabel() const { return _costLabel; }
  const KTextFieldPtr& inventoryAmountText() const { return _inventoryAmountText; }

 private:
  void rebuildLabel();
  void onItemBought();

  std::shared_ptr<InventoryItem> _item;
  std::shared_ptr<ItemImage> _image;
  std::shared_ptr<KLabeledIcon> _costLabel;
  KTextFieldPtr _inventoryAmountText;
  bool _listening = false;
};
