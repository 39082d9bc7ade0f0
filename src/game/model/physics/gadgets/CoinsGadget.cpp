#include "model/physics/gadgets/CoinsGadget.h"

#include "context/PhysicsContext.h"
#include "core/GlobalEventDispatcher.h"
#include "helper/CollectMoneyHelper.h"
#include "model/physics/IVisibleUserData.h"

CoinsGadget::CoinsGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom)
    : CollectableGadget(std::move(item), indexPosition, isShowRoom, 1.5, 2.5) {
  if (_item) _resourceOutcome = _item->resourceOnCollect();
}

void CoinsGadget::onCollected(PhysicsUserData* own, b2Body* ownBody) {
  GlobalEventDispatcher::Instance().dispatchEventWith(GADGET_COLLECTED, false, _gadgetCollectData);
  PhysicsContext* ctx = PhysicsContext::Instance();
  // The flight to the top bar owns the clip from here on: the record goes
  // without releasing it, and no later contact finds a callback.
  if (own) {
    if (IVisibleUserData* visible = own->asVisible(); visible && visible->viewAdapter())
      visible->viewAdapter()->setDontDisposeView(true);
    own->dispose();
  }
  ctx->detachUserData(ownBody);
  ctx->destroyBody(ownBody);
  CollectMoneyHelper::Instance().addResources(_resourceOutcome.currencyA);
}
