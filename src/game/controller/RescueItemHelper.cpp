/*
 * Finds a usable rescue item and spends it ahead of the server's answer; find() returns the shared
 * inventory entry, and consume() changes the stack of that same entry.
 */
#include "controller/RescueItemHelper.h"

#include "controller/finish/IRaceServer.h"
#include "core/logging/Logger.h"
#include "model/InventoryItem.h"
#include "model/PlayerModel.h"

RescueItemHelper::Found RescueItemHelper::find(PlayerModel& player, const CatalogueLookup& catalogue) {
  if (!catalogue) return {};
  for (const auto& owned : player.inventory()) {
    if (!owned || owned->stack() <= 0) continue;
    ItemPtr cat = catalogue(owned->id());
    if (cat && cat->subType() && *cat->subType() == "retry") return {owned, cat};
  }
  return {};
}

void RescueItemHelper::consume(IRaceServer& server, const ItemPtr& owned, std::function<void(bool)> done) {
  if (!owned) return;
  owned->setStack(owned->stack() - 1);
  // The reply may come after the entry is gone, so the callback holds it weakly and keeps its own
  // copy of the id.
  std::weak_ptr<InventoryItem> weak = owned;
  const std::string id = owned->id();
  server.consumeItem(id, [weak, id, done](const nlohmann::json& reply) {
    const bool success =
        reply.is_object() && reply.contains("success") && reply["success"].is_boolean() && reply["success"].get<bool>();
    Logger::Log(std::string("onConsumed result: ") + (success ? "true" : "false"));
    if (!success) {
      Logger::LogError("consume of " + id + " refused by the server; the item is given back");
      // Adds one to the current stack, so other changes made meanwhile survive: 3, two uses make
      // 1, one refusal makes 2.
      if (auto item = weak.lock()) item->setStack(item->stack() + 1);
    }
    if (done) done(success);
  });
}
