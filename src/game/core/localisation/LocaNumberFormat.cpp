/*
 * Writes a number with the grouping and decimal marks picked from the first two letters of a
 * language code, so "de-AT" counts as "de". The sign is left off at first and added back after
 * rounding.
 */
#include "core/localisation/LocaNumberFormat.h"

#include <cmath>
#include <cstdio>

LocaNumberFormat::LocaNumberFormat(const std::string& languageCode) {
  const std::string code = languageCode.substr(0, 2);
  if (code == "de" || code == "es" || code == "it" || code == "nl" || code == "pt" || code == "tr" ||
      code == "da" || code == "id") {
    _group = ".";
    _decimal = ",";
  } else if (code == "fr" || code == "ru" || code == "pl" || code == "cs" || code == "sv" || code == "fi" ||
             code == "nb" || code == "uk") {
    _group = "\u202F";  // narrow no-break space
    _decimal = ",";
  }
}

std::string LocaNumberFormat::format(double value) const {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", std::abs(value));
  std::string digits(buf);
  std::string whole = digits.substr(0, digits.find('.'));
  std::string fraction = digits.substr(digits.find('.') + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string grouped;
  const int n = static_cast<int>(whole.size());
  for (int i = 0; i < n; ++i) {
    // With 1234567 (n = 7) a mark goes in before i = 1 and i = 4, giving groups of 1, 234 and 567.
    if (i > 0 && (n - i) % 3 == 0) grouped += _group;
    grouped += whole[static_cast<std::size_t>(i)];
  }
  // -0.0004 rounds to "0.000" and is written as "0", without a minus sign.
  const bool negative = value < 0 && (whole != "0" || !fraction.empty());
  return (negative ? "-" : "") + grouped + (fraction.empty() ? "" : _decimal + fraction);
}
