#include "core/utils/InventoryItemHelper.h"

#include "core/logging/Logger.h"
#include "core/pool/ObjectPoolProvider.h"
#include "factory/GadgetFactory.h"
#include "model/physics/gadgets/GadgetAnimation.h"

bool InventoryItemHelper::isModifierItem(const std::shared_ptr<InventoryItem>& item) {
  if (!item) return false;
  // A probe gadget tells by its class; the kinds without a maker by name.
  std::shared_ptr<ITrackGadget> probe = GadgetFactory::createGadget(item, 0, false);
  if (!probe) return GadgetFactory::isModifierItem(*item);
  const bool answer = probe->isModifying() || probe->isReplacing();
  probe->dispose();
  return answer;
}

platform::DisplayObjectPtr InventoryItemHelper::getItemView(const InventoryItem& item) {
  const std::string image = item.image().value_or("");
  if (item.isPoolAni()) {
    if (ObjectPoolProvider::Instance().hasPool(image))
      return std::dynamic_pointer_cast<platform::DisplayObject>(
          ObjectPoolProvider::Instance().getNextObjectFromPool(image));
    // The item names a clip pool the game does not have: its picture stands in.
    Logger::LogError("InventoryItemHelper: item " + item.id() + " names no clip pool (" + image +
                     "), its picture stands in");
  }
  return GadgetAnimation::picture("gui", image);
}
