#pragma once
#include "model/Resources.h"
#include "model/physics/gadgets/CollectableGadget.h"

// Three coins 1.5 m apart: each pays the item's reward into the race's
// collected money once; the collect animation takes over its clip.
class CoinsGadget : public CollectableGadget {
 public:
  CoinsGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom);
  const Resources& resourceOutcome() const { return _resourceOutcome; }

 protected:
  void onCollected(PhysicsUserData* own, b2Body* ownBody) override;

 private:
  Resources _resourceOutcome;
};
