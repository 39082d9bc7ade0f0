#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/InventoryItem.h"

// The item catalogue of "getavailableitems": one item per array element, in
// the reply's order. Accepts the array itself or an object holding it under
// "items".
class ItemCollection {
 public:
  using ItemPtr = std::shared_ptr<InventoryItem>;

  ItemCollection() = default;
  explicit ItemCollection(const nlohmann::json& reply);

  const std::vector<ItemPtr>& allItems() const { return allItems_; }
  ItemPtr getItemById(const std::string& id) const;
  ItemPtr getItem(const std::string& type, const std::string& subType) const;
  std::vector<ItemPtr> getGadgetItems() const;   // type "gadget", sorted
  std::vector<ItemPtr> getBoosterItems() const;  // type "caritem", sorted
  int32_t getGadgetCount(const std::string& type, const std::string& subType) const;
  int32_t getGadgetCountById(const std::string& id) const;
  // Smaller group first, then smaller group priority (a strict "less" order).
  static bool sortItems(const InventoryItem& a, const InventoryItem& b);

 private:
  std::vector<ItemPtr> itemsOfType(const std::string& type) const;
  std::vector<ItemPtr> allItems_;
};
