#pragma once
#include <memory>

#include "model/InventoryItem.h"
#include "platform/display/DisplayObject.h"

// The payload of "gadgetcollected": the item and the display object where
// the effects of the collection start. Reused per gadget: read it during the
// dispatch only.
struct GadgetCollectData {
  std::shared_ptr<InventoryItem> item;
  platform::DisplayObjectPtr emitterHook;
};
