/*
 * Writes a double with a locale's marks by letting snprintf round it and then regrouping the
 * digits. The constructor resolves the code to one table row and copies its marks; format() uses
 * those and the two public fields, which may change between calls.
 */
#include "platform/device/NumberFormatter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

struct LocaleMarks {
  const char* code;
  const char* group;
  const char* decimal;
};

// Grouping and decimal marks of the languages the game may run in.
constexpr const char* kNbsp = "\xC2\xA0";
// English must stay first, as the constructor falls back to row 0.
const LocaleMarks kLocales[] = {
    {"en", ",", "."},   {"ja", ",", "."},   {"zh", ",", "."},   {"ko", ",", "."},   {"th", ",", "."},
    {"he", ",", "."},   {"de", ".", ","},   {"es", ".", ","},   {"it", ".", ","},   {"nl", ".", ","},
    {"pt", ".", ","},   {"da", ".", ","},   {"id", ".", ","},   {"tr", ".", ","},   {"el", ".", ","},
    {"ro", ".", ","},   {"fr", kNbsp, ","}, {"ru", kNbsp, ","}, {"pl", kNbsp, ","}, {"cs", kNbsp, ","},
    {"sv", kNbsp, ","}, {"fi", kNbsp, ","}, {"nb", kNbsp, ","}, {"no", kNbsp, ","}, {"uk", kNbsp, ","},
    {"hu", kNbsp, ","}, {"sk", kNbsp, ","},
};

// Region and encoding are cut off and case is ignored: "pt-BR" gives "pt", "DE_de.UTF-8" gives
// "de".
std::string languageOf(std::string_view code) {
  std::string lang(code.substr(0, code.find_first_of("-_.@")));
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  return lang;
}

const LocaleMarks* find(std::string_view code) {
  std::string lang = languageOf(code);
  for (const LocaleMarks& l : kLocales) {
    if (lang == l.code) return &l;
  }
  return nullptr;
}

}  // namespace

NumberFormatter::NumberFormatter(std::string_view localeCode, int digits, bool keepTrailingZeros)
    : fractionDigits(digits), trailingZeros(keepTrailingZeros), _requested(localeCode) {
  const LocaleMarks* l = find(localeCode);
  if (!l) l = &kLocales[0];
  _actual = l->code;
  _group = l->group;
  _decimal = l->decimal;
}

bool NumberFormatter::isKnownLocale(std::string_view code) { return find(code) != nullptr; }

std::string NumberFormatter::format(double value) const {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  int digits = std::clamp(fractionDigits, 0, 15);
  // The largest double has 309 whole digits; with the point, 15 decimals and the terminator that
  // makes 326 characters.
  char buf[400];
  // The sign is left out here and added at the end, so grouping sees digits only. The split below
  // looks for '.', so the process's C numeric locale must use that mark.
  std::snprintf(buf, sizeof buf, "%.*f", digits, std::fabs(value));
  std::string text = buf;
  std::string whole = text.substr(0, text.find('.'));
  std::string fraction = text.find('.') == std::string::npos ? "" : text.substr(text.find('.') + 1);
  if (!trailingZeros) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A mark goes in where a multiple of three digits remains: "1234567" gets one at i = 1 and i =
    // 4, giving 1,234,567. The test i > 0 keeps "123456" from starting with a mark.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += _group;
    grouped.push_back(whole[i]);
  }
  // Judged after rounding, so -0.001 with two digits prints as 0 and not -0.
  bool zero = whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !zero) ? "-" : "";
  out += grouped;
  // The decimal mark goes with the fraction: 5.00 without trailing zeros is just "5".
  if (!fraction.empty()) out += _decimal + fraction;
  return out;
}

}  // namespace platform
