/*
 * Converts JSON values to plain types without throwing on a missing key or a wrong type. The read
 * functions first look a key up with find, which returns nullptr for missing and null alike, and
 * pass that pointer to a converter that gives its type's neutral value for nullptr. The writing
 * functions go the other way and turn values JSON cannot hold into null.
 */
#include "model/ModelJson.h"

#include <cmath>
#include <limits>

using json = nlohmann::json;

const json* ModelJson::find(const json* obj, const std::string& key) {
  if (obj == nullptr || !obj->is_object()) return nullptr;
  auto it = obj->find(key);
  if (it == obj->end() || it->is_null()) return nullptr;
  // Points into the caller's object, so it is valid only while that object lives and is not
  // changed.
  return &*it;
}

int32_t ModelJson::toInt(const json* v) {
  if (v == nullptr) return 0;
  if (v->is_number_integer()) {
    // Unsigned values are handled apart, since one above the signed 64-bit range would turn
    // negative if read as int64_t. Too large values stop at the limit: 3000000000 becomes
    // 2147483647.
    if (v->is_number_unsigned()) {
      uint64_t u = v->get<uint64_t>();
      return u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                            : static_cast<int32_t>(u);
    }
    int64_t i = v->get<int64_t>();
    if (i > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (i < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(i);
  }
  if (v->is_number_float()) {
    double d = v->get<double>();
    if (!std::isfinite(d)) return 0;
    // Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. The limits are checked before the cast,
    // which is undefined for values out of range.
    d = std::trunc(d);
    if (d > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (d < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
  }
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  return 0;
}

uint32_t ModelJson::toUInt(const json* v) {
  if (v == nullptr || !v->is_number()) return 0;
  // A double holds every 32-bit integer exactly, so one path serves whole numbers and fractions.
  // Negative numbers give 0, and so do booleans, which toInt would read as 0 or 1.
  double d = v->get<double>();
  if (!std::isfinite(d) || d <= 0) return 0;
  d = std::trunc(d);
  if (d > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(d);
}

double ModelJson::toReal(const json* v) {
  if (v == nullptr || !v->is_number()) return std::numeric_limits<double>::quiet_NaN();
  return v->get<double>();
}

std::optional<std::string> ModelJson::toText(const json* v) {
  if (v == nullptr) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  // The whole number 42 becomes "42", but 4.5 and true give std::nullopt.
  if (v->is_number_integer()) return v->dump();
  return std::nullopt;
}

bool ModelJson::toFlag(const json* v) {
  if (v == nullptr) return false;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) {
    double d = v->get<double>();
    // NaN needs its own test because NaN != 0 is true.
    return d != 0 && !std::isnan(d);
  }
  // Only the length counts, so the texts "0" and "false" are true.
  if (v->is_string()) return !v->get_ref<const std::string&>().empty();
  return v->is_object() || v->is_array();
}

double ModelJson::readRealOr(const json& obj, const std::string& key, double fallback) {
  double d = readReal(obj, key);
  // An explicit 0 also gives the fallback, so a caller that needs to see 0 must use readReal.
  return (std::isnan(d) || d == 0) ? fallback : d;
}

bool ModelJson::readFlagOr(const json& obj, const std::string& key, bool fallback) {
  const json* v = find(obj, key);
  // Only a missing or null value gives the fallback; an explicit false, 0 or empty text still
  // reads as false.
  return v == nullptr ? fallback : toFlag(v);
}

Vec2 ModelJson::toVec2(const json& v) { return Vec2{toReal(find(v, "x")), toReal(find(v, "y"))}; }

Vec2 ModelJson::readVec2(const json& obj, const std::string& key, Vec2 fallback) {
  const json* v = find(obj, key);
  // The fallback replaces the whole vector only; an object with just "x" keeps it and gets NaN for
  // y.
  if (v == nullptr || !v->is_object()) return fallback;
  return toVec2(*v);
}

std::vector<std::string> ModelJson::readTextList(const json& obj, const std::string& key) {
  std::vector<std::string> out;
  const json* a = readArray(obj, key);
  if (a == nullptr) return out;
  for (const auto& e : *a) {
    auto t = toText(&e);
    // Unreadable entries are dropped, so positions in the result can differ from those in the
    // array.
    if (t) out.push_back(*t);
  }
  return out;
}

const json* ModelJson::readArray(const json& obj, const std::string& key) {
  const json* v = find(obj, key);
  return (v != nullptr && v->is_array()) ? v : nullptr;
}

json ModelJson::real(double v) {
  // JSON has no form for NaN or infinity; null reads back through toReal as NaN.
  if (!std::isfinite(v)) return json(nullptr);
  return json(v);
}

json ModelJson::text(const std::optional<std::string>& v) {
  if (!v) return json(nullptr);
  return json(*v);
}

json ModelJson::vec2(const Vec2& v) { return json{{"x", real(v.x)}, {"y", real(v.y)}}; }
