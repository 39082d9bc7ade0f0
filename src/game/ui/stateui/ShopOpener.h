#pragma once
#include <string>

// Opens the shop as the overlay on one of its tabs, from the side panel and
// the car list. Until the shop overlay exists the request is only logged.
class ShopOpener {
 public:
  static constexpr const char* CARS_TAB = "scars";
  static constexpr const char* ITEMS_TAB = "sitems";
  static constexpr const char* ENERGY_TAB = "spremium";

  static void open(const std::string& tab);
};
