#pragma once
#include <functional>
#include <memory>
#include <string>

class InventoryItem;
class IRaceServer;
class PlayerModel;

// The rescue item of a stuck car: the first owned item, in inventory order,
// whose catalogue item has the subtype "retry" and whose stack is above 0.
class RescueItemHelper {
 public:
  using ItemPtr = std::shared_ptr<InventoryItem>;
  using CatalogueLookup = std::function<ItemPtr(const std::string& id)>;

  struct Found {
    ItemPtr owned;      // the player's inventory entry
    ItemPtr catalogue;  // its catalogue item
    explicit operator bool() const { return owned && catalogue; }
  };

  static Found find(PlayerModel& player, const CatalogueLookup& catalogue);

  // Uses one rescue item: the local stack drops at once (the car is reset
  // without waiting), the server is asked to consume it, and its reply
  // corrects the local count: a refused or unreadable reply gives the item
  // back. done(success) follows the reply.
  static void consume(IRaceServer& server, const ItemPtr& owned, std::function<void(bool success)> done = nullptr);
};
