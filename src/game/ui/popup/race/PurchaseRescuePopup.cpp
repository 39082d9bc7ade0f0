/*
 * Offers giving up or a trip to the shop and settles both through one _answer, so after the first
 * choice further taps do nothing. Giving up runs its callback and then closes, while the shop path
 * closes first and calls back later.
 */
#include "ui/popup/race/PurchaseRescuePopup.h"

#include "core/logging/Logger.h"
#include "ui/overlay/shop/ShopOverlay.h"
#include "ui/UIHooks.h"

PurchaseRescuePopup::PurchaseRescuePopup(std::function<void()> giveUpCB, std::function<void()> finishedShoppingCB)
    : MechanicPopup(UILoca::text("popup.purchaserescue.title"), UILoca::text("popup.purchaserescue.description"),
                    false),
      _giveUp(std::move(giveUpCB)),
      _finishedShopping(std::move(finishedShoppingCB)) {
  if (auto b = addButton(UILoca::text("button.giveup"), [this](KButton&) { giveUp(); })) b->setId(GIVE_UP_ID);
  if (auto b = addButton(UILoca::text("button.shop"), [this](KButton&) { shop(); })) b->setId(SHOP_ID);
  _answer.holdBackKey([this] { giveUp(); });
}

void PurchaseRescuePopup::giveUp() {
  if (_answer.answer(_giveUp)) close();
}

void PurchaseRescuePopup::shop() {
  // Captured by value below, so the shop's callback needs nothing from this popup, which is closed
  // by then.
  auto done = _finishedShopping;
  // The empty callback only uses up the answer; the shopping callback has to wait for the shop.
  if (!_answer.answer([] {})) return;
  close();
  // The shop's close brings the choice back (a bought rescue item offers the rescue).
  if (!ShopOverlay::open(ShopOverlay::STATE_ITEM, [done] {
        if (done) done();
      })) {
    Logger::Log("PurchaseRescuePopup: no shop to open; offering the rescue again");
    if (done) done();
  }
}

void PurchaseRescuePopup::dispose() {
  _answer.releaseBackKey();
  MechanicPopup::dispose();
}
