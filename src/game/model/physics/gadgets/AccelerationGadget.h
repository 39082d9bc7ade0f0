#pragma once
#include "model/physics/gadgets/CollectableGadget.h"

// Three boosters 1 m apart: each starts the item's timed effect once.
class AccelerationGadget : public CollectableGadget {
 public:
  AccelerationGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom);

 protected:
  void onCollected(PhysicsUserData* own, b2Body* ownBody) override;
};
