#pragma once
#include <functional>

#include "model/Resources.h"
#include "ui/KTextField.h"
#include "ui/popup/KPopup.h"

// Shown when a price exceeds what the player holds. When the player's energy
// pays both the energy that replaces the missing coins and the price's own
// energy, it offers the fill-up, whose button shows the energy the purchase
// will take in all, and runs the purchase; otherwise its button opens the
// shop's energy tab and nothing is bought. Any other close buys nothing.
class InvoicePopup : public KPopup {
 public:
  // fillUpPremium: the energy replacing every missing amount; canFillUp: the
  // combined rule holds (PurchaseHelper::canAffordWithFillingUpWithPremium).
  InvoicePopup(const Resources& price, double fillUpPremium, bool canFillUp, std::function<void()> onOK);
  // Works out both figures from the own player's holdings.
  InvoicePopup(const Resources& price, std::function<void()> onOK);

  bool offersFillUp() const { return _canFillUp; }
  double fillUpPremium() const { return _fillUp; }
  // The energy the fill-up button pays: the fill-up plus the price's own energy.
  double totalPremium() const { return _total; }
  const KTextFieldPtr& description() const { return _description; }
  const KButtonPtr& actionButton() const { return _action; }

  // Opens the shop on its energy tab, or switches an open shop to it.
  static void openShopEnergyTab();

 private:
  void build(std::function<void()> onOK);
  Resources _price;
  double _fillUp = 0, _total = 0;
  bool _canFillUp = false;
  bool _acted = false;
  KTextFieldPtr _description;
  KButtonPtr _action;
};
