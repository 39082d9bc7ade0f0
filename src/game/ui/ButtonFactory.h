#pragma once
#include <string>

#include "model/Resources.h"
#include "platform/display/Image.h"
#include "ui/KButton.h"

// Purchase buttons: the price in its currencies on the default face.
class ButtonFactory {
 public:
  static constexpr double PURCHASE_ICON_SCALE = 0.8;  // the coin's height, of the button's
  static KButtonPtr getPurchaseButton(const Resources& cost, const std::string& locaString,
                                      KButton::Callback onPressedCB);
  // The icon of the first non-zero currency (A, then B, else energy).
  static platform::ImagePtr getResourceIcon(const Resources& cost);
  // Every non-zero amount in the order A, B, energy ("0" for a free price).
  static std::string getButtonCost(const Resources& cost);
  // Every non-zero amount in full, each named in the player's language
  // ("12,000 coins + 50 energy"): a price said before it is paid.
  static std::string getPriceInWords(const Resources& cost);
};
