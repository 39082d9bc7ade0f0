/*
 * Turns a stored value into text or a number, falling back to the caller's default when the
 * alternative it holds can't be converted.
 */
#include "platform/sql/SqlValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

std::string sqlText(const SqlValue& v, const std::string& def) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    char buf[32];
    // Seventeen significant digits bring a double back unchanged when the text is parsed again;
    // 0.1 reads 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  return def;
}

double sqlNumber(const SqlValue& v, double def) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* s = std::get_if<std::string>(&v)) {
    double out = 0;
    auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
    // The whole string has to parse: "12" gives 12, while "12px" and " 12" give def.
    if (ec == std::errc() && p == s->data() + s->size()) return out;
  }
  return def;
}

bool sqlIsNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace platform
