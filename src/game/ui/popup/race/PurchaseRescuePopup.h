#pragma once
#include <functional>

#include "ui/popup/MechanicPopup.h"
#include "ui/popup/race/RacePopupAnswer.h"

// The car is stuck and no rescue item is owned: give up, or visit the
// shop's items tab (finishedShoppingCB runs when the shop closes). The back
// key gives up.
class PurchaseRescuePopup : public MechanicPopup {
 public:
  static constexpr const char* GIVE_UP_ID = "purchaserescue.giveup";
  static constexpr const char* SHOP_ID = "purchaserescue.shop";
  PurchaseRescuePopup(std::function<void()> giveUpCB, std::function<void()> finishedShoppingCB);
  void dispose() override;
  bool answered() const { return _answer.answered(); }

 private:
  void giveUp();
  void shop();
  std::function<void()> _giveUp, _finishedShopping;
  RacePopupAnswer _answer{this};
};
