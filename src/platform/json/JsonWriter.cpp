/*
 * Turns a JSON value into text in two passes: a recursive copy that swaps non-finite numbers for
 * null, then the library's dump, which replaces bad UTF-8.
 */
#include "platform/json/JsonWriter.h"

#include <cmath>

namespace platform {

std::string JsonWriter::dump(const nlohmann::json& value, int indent) {
  return sanitised(value).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json JsonWriter::sanitised(const nlohmann::json& value) {
  switch (value.type()) {
    // Only this kind can hold NaN or infinity. Integers take the default branch and are copied as
    // they are, so large ones lose no digits through a double.
    case nlohmann::json::value_t::number_float: {
      double d = value.get<double>();
      return std::isfinite(d) ? value : nlohmann::json(nullptr);
    }
    case nlohmann::json::value_t::object: {
      nlohmann::json out = nlohmann::json::object();
      for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = sanitised(it.value());
      return out;
    }
    case nlohmann::json::value_t::array: {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& v : value) out.push_back(sanitised(v));
      return out;
    }
    default:
      return value;
  }
}

}  // namespace platform
