#pragma once
#include <string>

#include "model/Resources.h"

// The number beside a price's icon: the amount of the same currency the
// icon shows (the first non-zero one of A, B, energy), in the short number
// form; "" for an all-zero price.
struct ShopPriceText {
  static double shownCurrencyAmount(const Resources& cost);
  static std::string shownAmount(const Resources& cost);
};
