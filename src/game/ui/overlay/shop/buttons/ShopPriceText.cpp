/*
 * Picks one currency of a price, A before B before premium, and formats its amount: with A = 0 and
 * B = 50 the text is that of 50.
 */
#include "ui/overlay/shop/buttons/ShopPriceText.h"

#include "ui/UIHooks.h"

double ShopPriceText::shownCurrencyAmount(const Resources& cost) {
  if (cost.currencyA > 0) return cost.currencyA;
  if (cost.currencyB > 0) return cost.currencyB;
  return cost.premium;
}

std::string ShopPriceText::shownAmount(const Resources& cost) {
  const double amount = shownCurrencyAmount(cost);
  return amount == 0 ? std::string() : UILoca::number(amount, true);
}
