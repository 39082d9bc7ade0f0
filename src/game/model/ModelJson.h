#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/Vec2.h"

// How every game data model reads and writes the server's JSON objects.
//
// Reading (missing key and null read the same way):
//  - integers take the integer part of a number (towards zero), else 0;
//  - reals take the number, else not-a-number (unless the caller names a default);
//  - texts are std::nullopt when missing or not text (a number is taken as its text);
//  - flags are true for true, a non-zero number, a non-empty text, any object or array.
// Writing: a not-a-number or infinite real is written as null, never as a bare
// NaN, so the text always parses again; an absent text is written as null.
class ModelJson {
 public:
  using json = nlohmann::json;

  // The value under key, or nullptr when obj is no object or lacks it.
  static const json* find(const json* obj, const std::string& key);
  static const json* find(const json& obj, const std::string& key) { return find(&obj, key); }

  static int32_t toInt(const json* v);
  static uint32_t toUInt(const json* v);
  static double toReal(const json* v);  // NaN unless a number
  static std::optional<std::string> toText(const json* v);
  static bool toFlag(const json* v);
  static bool isTruthy(const json* v) { return toFlag(v); }

  static int32_t readInt(const json& obj, const std::string& key) { return toInt(find(obj, key)); }
  static uint32_t readUInt(const json& obj, const std::string& key) { return toUInt(find(obj, key)); }
  static double readReal(const json& obj, const std::string& key) { return toReal(find(obj, key)); }
  // The default is taken when the value is missing, 0 or not a number.
  static double readRealOr(const json& obj, const std::string& key, double fallback);
  static std::optional<std::string> readText(const json& obj, const std::string& key) { return toText(find(obj, key)); }
  static bool readFlag(const json& obj, const std::string& key) { return toFlag(find(obj, key)); }
  // Like readFlag, but missing or null gives the fallback.
  static bool readFlagOr(const json& obj, const std::string& key, bool fallback);
  // {"x", "y"}; each missing coordinate is not-a-number, a missing object gives fallback.
  static Vec2 readVec2(const json& obj, const std::string& key, Vec2 fallback = {0, 0});
  static Vec2 toVec2(const json& v);
  // An array of texts; a missing key or non-array gives an empty list.
  static std::vector<std::string> readTextList(const json& obj, const std::string& key);
  // The array under key, or nullptr.
  static const json* readArray(const json& obj, const std::string& key);

  static json real(double v);
  static json text(const std::optional<std::string>& v);
  static json vec2(const Vec2& v);
};
