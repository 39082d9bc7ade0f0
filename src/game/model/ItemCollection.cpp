/*
 * Builds the shared item list from a server reply and answers lookups by scanning it from the
 * front. Single lookups return the first match in reply order, while the typed lists are filtered
 * copies of the pointers, sorted without touching the stored order.
 */
#include "model/ItemCollection.h"

#include <algorithm>

using json = nlohmann::json;

ItemCollection::ItemCollection(const json& reply) {
  const json* list = &reply;
  if (reply.is_object()) {
    auto it = reply.find("items");
    // An object without "items" leaves the pointer null, and the check below then gives an empty
    // collection.
    list = it != reply.end() ? &*it : nullptr;
  }
  if (list == nullptr || !list->is_array()) return;
  for (const auto& e : *list) allItems_.push_back(std::make_shared<InventoryItem>(e));
}

ItemCollection::ItemPtr ItemCollection::getItemById(const std::string& id) const {
  for (const auto& i : allItems_)
    if (i->id() == id) return i;
  return nullptr;
}

// An item without a type or subtype never matches, because std::nullopt equals no text, not even
// an empty one.
ItemCollection::ItemPtr ItemCollection::getItem(const std::string& type, const std::string& subType) const {
  for (const auto& i : allItems_)
    if (i->type() == type && i->subType() == subType) return i;
  return nullptr;
}

std::vector<ItemCollection::ItemPtr> ItemCollection::itemsOfType(const std::string& type) const {
  std::vector<ItemPtr> out;
  for (const auto& i : allItems_)
    if (i->type() == type) out.push_back(i);
  // The stable sort keeps items of equal group and priority in reply order.
  std::stable_sort(out.begin(), out.end(), [](const ItemPtr& a, const ItemPtr& b) { return sortItems(*a, *b); });
  return out;
}

std::vector<ItemCollection::ItemPtr> ItemCollection::getGadgetItems() const { return itemsOfType("gadget"); }
std::vector<ItemCollection::ItemPtr> ItemCollection::getBoosterItems() const { return itemsOfType("caritem"); }

// Counts only the first matching item's stack, unlike getGadgetCountById, which adds up every item
// with the id.
int32_t ItemCollection::getGadgetCount(const std::string& type, const std::string& subType) const {
  auto i = getItem(type, subType);
  return i ? i->stack() : 0;
}

int32_t ItemCollection::getGadgetCountById(const std::string& id) const {
  int32_t sum = 0;
  for (const auto& i : allItems_)
    if (i->id() == id) sum += i->stack();
  return sum;
}

bool ItemCollection::sortItems(const InventoryItem& a, const InventoryItem& b) {
  // Priority matters only within a group: group 1, priority 9 comes before group 2, priority 0.
  if (a.group() != b.group()) return a.group() < b.group();
  return a.groupPriority() < b.groupPriority();
}
