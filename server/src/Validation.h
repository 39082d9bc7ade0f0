#pragma once
// Reading request bodies: every value the client sends is checked for type, range,
// length and characters. A failed check throws a bad-request ApiError, which leaves
// nothing changed.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ApiError.h"

namespace devserver {

using json = nlohmann::json;

// Ids the server issues and the catalogue uses: 1..64 of [A-Za-z0-9_.-].
bool isSafeId(const std::string& s, std::size_t maxLen = 64);
// Number of UTF-16 code units of a UTF-8 text (what the client counts).
std::size_t utf16Length(const std::string& utf8);
// True when the text holds a control character (C0, DEL or C1).
bool hasControlChars(const std::string& utf8);
// Replaces control characters by blanks and trims blanks at both ends.
std::string cleanText(const std::string& utf8);

const json& requireObject(const json& body);
// Parses a request body: a non-empty JSON object whose whole text is JSON (no NUL
// byte, nothing after the value) and whose nesting stays within kMaxBodyDepth,
// which is checked before parsing so that no deep structure is ever built.
constexpr int kMaxBodyDepth = 64;
json parseBody(const std::string& text);
std::string getId(const json& body, const char* key);
std::optional<std::string> getOptionalId(const json& body, const char* key);
// Text of minLen..maxLen UTF-16 units, without control characters, trimmed.
std::string getText(const json& body, const char* key, std::size_t minLen, std::size_t maxLen);
// A whole number (1 and 1.0 pass, 1.5 does not) in [min, max].
std::int64_t getInt(const json& body, const char* key, std::int64_t min, std::int64_t max);
std::int64_t getIntOr(const json& body, const char* key, std::int64_t min, std::int64_t max, std::int64_t fallback);
double getNumber(const json& body, const char* key, double min, double max);
bool getBool(const json& body, const char* key);
// A language code of 2..3 letters with an optional region ("en", "pt-BR", "raw").
std::string getLang(const json& body, const char* key);

}  // namespace devserver
