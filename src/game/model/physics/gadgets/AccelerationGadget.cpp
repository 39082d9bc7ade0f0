#include "model/physics/gadgets/AccelerationGadget.h"

#include "context/PhysicsContext.h"
#include "core/GlobalEventDispatcher.h"

AccelerationGadget::AccelerationGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom)
    : CollectableGadget(std::move(item), indexPosition, isShowRoom, 1.0, 5.0) {}

void AccelerationGadget::onCollected(PhysicsUserData*, b2Body* ownBody) {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.dispatchEventWith(GADGET_COLLECTED, false, _gadgetCollectData);
  // The clip goes back to its pool with the body at the next step.
  PhysicsContext::Instance()->destroyBody(ownBody);
  bus.dispatchEventWith(STACKABLE_GADGET_COLLECTED, false, _item);
}
