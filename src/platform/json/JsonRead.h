#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct JsonParseResult {
  bool ok = false;
  nlohmann::json value;  // null when parsing failed
  std::string error;     // what went wrong and where, empty on success
  // Whether error is the parser's own message, which may quote the text;
  // false for the refusals of our own checks (NUL byte, nesting), which
  // quote nothing and may be logged as they are.
  bool errorQuotesText = false;
};

// Reading JSON that came from outside (server replies, stored files): never
// throws. A missing key, null, or a value of the wrong kind yields the
// caller's default.
class JsonRead {
 public:
  // Deeper nesting than this is refused while parsing: no array or object
  // below this depth is built, and the text is refused once read. A hostile
  // text of a million brackets would otherwise overflow the stack of
  // whatever copies or walks the value.
  static constexpr int MAX_DEPTH = 64;

  // The whole text must be one JSON value (a NUL byte anywhere fails it),
  // nested at most MAX_DEPTH arrays or objects deep.
  static JsonParseResult parse(std::string_view text);
  // For a small record the game wrote itself and reads back (credentials):
  // read as far as it is sound. NUL bytes after the text (the padding of a
  // damaged write) are dropped, and a number no double holds reads as null,
  // so one damaged value does not cost the record its other keys. Anything
  // else is as parse.
  static JsonParseResult parseRecord(std::string_view text);
  // The text value under key in the top-level object of such a record when
  // the record is damaged after it: the text is read, mended as parseRecord
  // mends it, from its start up to its first fault, so any bytes after a
  // complete record, or a record cut short after that value, do not matter.
  // None when no complete text value under key comes before the fault; of
  // several, the last one before it (as parse keeps the last).
  static std::optional<std::string> recordText(std::string_view text, std::string_view key);

  // Numbers yield their integer part (towards zero), clamped to the type's
  // range; text that is wholly a number is read as that number; NaN,
  // anything else and out-of-range text yield the default.
  static int getInt(const nlohmann::json& obj, std::string_view key, int def = 0);
  static std::int64_t getInt64(const nlohmann::json& obj, std::string_view key, std::int64_t def = 0);
  // Finite numbers (and text that is wholly a finite number).
  static double getNumber(const nlohmann::json& obj, std::string_view key, double def = 0);
  // Text only.
  static std::string getString(const nlohmann::json& obj, std::string_view key, const std::string& def = "");
  // The flag rule: true, a non-zero number, non-empty text, any object or
  // array is true; false, zero, NaN and empty text are false; missing and
  // null yield the default.
  static bool getBool(const nlohmann::json& obj, std::string_view key, bool def = false);
  // Copies; the default is an empty object / array.
  static nlohmann::json getObject(const nlohmann::json& obj, std::string_view key);
  static nlohmann::json getArray(const nlohmann::json& obj, std::string_view key);
  static bool has(const nlohmann::json& obj, std::string_view key);  // present and not null

  // The same rules on a value itself (array elements, top-level values).
  static int toInt(const nlohmann::json& v, int def = 0);
  static std::int64_t toInt64(const nlohmann::json& v, std::int64_t def = 0);
  static double toNumber(const nlohmann::json& v, double def = 0);
  static std::string toString(const nlohmann::json& v, const std::string& def = "");
  static bool toBool(const nlohmann::json& v, bool def = false);
};

}  // namespace platform
