#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json/JsonRead.h"
#include "platform/log/Log.h"

// What the fuzz targets share. The readers log every fault they meet; those
// lines would drown the fuzzer's own output and slow it down, so they go
// nowhere. A reply is parsed the way the client parses every reply.
namespace fuzzinput {

inline void quietLog() {
  static const bool once = [] {
    platform::setLogSink([](platform::LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The reply as the client takes it, or none when the client refuses the text.
inline std::optional<nlohmann::json> reply(const std::uint8_t* data, std::size_t size) {
  quietLog();
  platform::JsonParseResult r = platform::JsonRead::parse(text(data, size));
  if (!r.ok) return std::nullopt;
  return std::move(r.value);
}

}  // namespace fuzzinput
