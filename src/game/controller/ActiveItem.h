#pragma once
#include <memory>

#include "model/InventoryItem.h"
#include "model/car/CarModifierMap.h"

// An item that changes the car for a while (a booster, the head-start
// reward): what it modifies and its remaining time in seconds (-1: none).
struct ActiveItem {
  ModifierSource source;
  double duration = -1.0;
  const std::string& id() const { return source.id; }

  // The catalogue's duration, as a fresh copy of the item would have it.
  static ActiveItem from(const InventoryItem& item) {
    ActiveItem a;
    a.source.id = item.id();
    a.source.modifier = item.modifier().value_or("");
    a.source.value = item.value();
    a.source.valueType = item.valueType().value_or("");
    a.duration = item.duration();
    return a;
  }
};
