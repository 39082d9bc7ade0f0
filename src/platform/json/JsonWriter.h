#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Writes JSON text. Numbers that are not finite (NaN, infinity) are written
// as null, and text that is not valid UTF-8 has its bad bytes replaced, so
// writing never throws.
class JsonWriter {
 public:
  // indent < 0: compact on one line.
  static std::string dump(const nlohmann::json& value, int indent = -1);
  // A copy with every non-finite number replaced by null.
  static nlohmann::json sanitised(const nlohmann::json& value);
};

}  // namespace platform
