#pragma once
#include <string>

#include "platform/device/NumberFormatter.h"

// Numbers the way the active language writes them (the platform's locale
// formatter): grouping, its decimal mark, at most three fraction digits,
// trailing zeros dropped. A code the platform does not know formats like
// its default locale.
class LocaNumberFormat {
 public:
  explicit LocaNumberFormat(const std::string& languageCode = "") : _formatter(languageCode, 3, false) {}
  std::string format(double value) const { return _formatter.format(value); }

 private:
  platform::NumberFormatter _formatter;
};
