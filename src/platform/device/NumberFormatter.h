#pragma once
#include <string>
#include <string_view>

namespace platform {

// Formats numbers the way a locale writes them: digit grouping, the
// locale's decimal mark, at most fractionDigits digits after it (rounded),
// and trailing zeros dropped unless asked for. A code the formatter does not
// know formats like the default locale (English).
class NumberFormatter {
 public:
  explicit NumberFormatter(std::string_view localeCode = "", int fractionDigits = 2, bool trailingZeros = false);

  std::string format(double value) const;

  // The code asked for, and the locale actually used ("en" for unknown).
  const std::string& requestedLocale() const { return _requested; }
  const std::string& actualLocale() const { return _actual; }
  static bool isKnownLocale(std::string_view code);

  int fractionDigits = 2;
  bool trailingZeros = false;

 private:
  std::string _requested;
  std::string _actual;
  std::string _group;
  std::string _decimal;
};

}  // namespace platform
