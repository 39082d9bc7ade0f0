#include "platform/json/JsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

const nlohmann::json& nullValue() {
  static const nlohmann::json n;
  return n;
}

const nlohmann::json& member(const nlohmann::json& obj, std::string_view key) {
  if (!obj.is_object()) return nullValue();
  auto it = obj.find(key);
  return it == obj.end() ? nullValue() : *it;
}

// A number from a JSON number or from text that is wholly a number.
bool numberOf(const nlohmann::json& v, double& out) {
  if (v.is_number()) {
    out = v.get<double>();
    return std::isfinite(out);
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty()) return false;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
  }
  return false;
}

template <typename T>
T integerOf(const nlohmann::json& v, T def) {
  // Whole 64-bit integers are taken exactly, not through a double.
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      return u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                           : static_cast<T>(u);
    }
    auto i = v.get<std::int64_t>();
    if (i > static_cast<std::int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(i);
  }
  double d = 0;
  if (!numberOf(v, d)) return def;
  d = std::trunc(d);
  // Compare in double: the limits of int64 are not exact doubles.
  if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(d);
}

// The record as parseRecord reads it: NUL bytes after the text dropped,
// numbers outside text whose magnitude no double holds made null.
std::string mendedRecord(std::string_view text) {
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  // Numbers outside text whose magnitude no double holds become null; all
  // else is copied as it stands.
  std::string mended;
  mended.reserve(text.size());
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size();) {
    const char ch = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
      mended += ch;
      ++i;
      continue;
    }
    if (ch == '"') inString = true;
    if (ch != '-' && !(ch >= '0' && ch <= '9')) {
      mended += ch;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) ++end;
    const std::string_view number = text.substr(i, end - i);
    double d = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), d);
    // Out of range is also what a tiny number (1e-999) gives, which the
    // parser reads as zero: only what the parser itself refuses is mended.
    const bool huge = ec == std::errc::result_out_of_range && ptr == number.data() + number.size() &&
                      nlohmann::json::parse(number.begin(), number.end(), nullptr, false).is_discarded();
    if (huge) mended += "null";
    else mended.append(number);
    i = end;
  }
  return mended;
}

// Follows a record's tokens up to its first fault and keeps the last text
// value under one key of the top-level object.
class TopLevelText : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TopLevelText(std::string_view key) : _key(key) {}
  std::optional<std::string> found;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t& s) override {
    if (_depth == 1 && _atKey) found = s;
    return value();
  }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(); }
  bool key(string_t& k) override {
    _atKey = _depth == 1 && k == _key;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool value() {
    _atKey = false;
    return true;
  }
  bool open() {
    _atKey = false;
    return ++_depth <= JsonRead::MAX_DEPTH;  // deeper holds nothing of the top level
  }
  bool close() {
    --_depth;
    return true;
  }
  std::string_view _key;
  int _depth = 0;
  bool _atKey = false;
};

}  // namespace

JsonParseResult JsonRead::parse(std::string_view text) {
  JsonParseResult r;
  // The parser takes a NUL byte for the end of the text, so "123\0junk"
  // would read as 123. JSON never holds a raw NUL: the text is refused.
  if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    r.value = nullptr;
    r.error = "NUL byte at offset " + std::to_string(nul);
    return r;
  }
  // The parser itself keeps its nesting on the heap; a container opened
  // deeper than the bound is dropped unbuilt (with all inside it), and the
  // text is refused once read.
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t bound = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                             nlohmann::json&) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    if (!opens || depth < MAX_DEPTH) return true;
    tooDeep = true;
    return false;
  };
  try {
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), bound);
    if (tooDeep) {
      r.value = nullptr;
      r.error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
      return r;
    }
    r.value = std::move(value);
    r.ok = true;
  } catch (const nlohmann::json::exception& e) {
    r.value = nullptr;
    r.error = e.what();
    r.errorQuotesText = true;
  }
  return r;
}

JsonParseResult JsonRead::parseRecord(std::string_view text) { return parse(mendedRecord(text)); }

std::optional<std::string> JsonRead::recordText(std::string_view text, std::string_view key) {
  const std::string mended = mendedRecord(text);
  TopLevelText reader(key);
  // The reader stops at the first fault; what it kept before stands.
  nlohmann::json::sax_parse(mended.begin(), mended.end(), &reader);
  return reader.found;
}

int JsonRead::toInt(const nlohmann::json& v, int def) { return integerOf<int>(v, def); }
std::int64_t JsonRead::toInt64(const nlohmann::json& v, std::int64_t def) { return integerOf<std::int64_t>(v, def); }

double JsonRead::toNumber(const nlohmann::json& v, double def) {
  double d = 0;
  return numberOf(v, d) ? d : def;
}

std::string JsonRead::toString(const nlohmann::json& v, const std::string& def) {
  return v.is_string() ? v.get<std::string>() : def;
}

bool JsonRead::toBool(const nlohmann::json& v, bool def) {
  switch (v.type()) {
    case nlohmann::json::value_t::boolean:
      return v.get<bool>();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: {
      double d = v.get<double>();
      return d != 0 && !std::isnan(d);
    }
    case nlohmann::json::value_t::string:
      return !v.get_ref<const std::string&>().empty();
    case nlohmann::json::value_t::object:
    case nlohmann::json::value_t::array:
      return true;
    default:
      return def;
  }
}

int JsonRead::getInt(const nlohmann::json& obj, std::string_view key, int def) { return toInt(member(obj, key), def); }
std::int64_t JsonRead::getInt64(const nlohmann::json& obj, std::string_view key, std::int64_t def) {
  return toInt64(member(obj, key), def);
}
double JsonRead::getNumber(const nlohmann::json& obj, std::string_view key, double def) {
  return toNumber(member(obj, key), def);
}
std::string JsonRead::getString(const nlohmann::json& obj, std::string_view key, const std::string& def) {
  return toString(member(obj, key), def);
}
bool JsonRead::getBool(const nlohmann::json& obj, std::string_view key, bool def) {
  return toBool(member(obj, key), def);
}

nlohmann::json JsonRead::getObject(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json& v = member(obj, key);
  return v.is_object() ? v : nlohmann::json::object();
}

nlohmann::json JsonRead::getArray(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json& v = member(obj, key);
  return v.is_array() ? v : nlohmann::json::array();
}

bool JsonRead::has(const nlohmann::json& obj, std::string_view key) { return !member(obj, key).is_null(); }

}  // namespace platform
