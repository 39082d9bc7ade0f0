#pragma once
#include <memory>

#include "model/InventoryItem.h"
#include "platform/display/DisplayObject.h"

// Item utilities for the track construction and the shop.
class InventoryItemHelper {
 public:
  // True when the item's gadget reshapes or replaces the track under it.
  static bool isModifierItem(const std::shared_ptr<InventoryItem>& item);
  // The picture of an item for lists and popups: a pooled clip when the item
  // is a pool animation, else its image from the "gui" atlas.
  static platform::DisplayObjectPtr getItemView(const InventoryItem& item);
};
