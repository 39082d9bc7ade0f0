// The JSON reader every server reply and stored file goes through: both
// parses, the getters on whatever came out, and a written value reads again.
#include <cstdlib>

#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::JsonRead;
  fuzzinput::quietLog();
  const std::string_view in = fuzzinput::text(data, size);
  for (const platform::JsonParseResult& r : {JsonRead::parse(in), JsonRead::parseRecord(in)}) {
    if (!r.ok) continue;
    const nlohmann::json& v = r.value;
    (void)JsonRead::toInt(v), (void)JsonRead::toInt64(v), (void)JsonRead::toNumber(v);
    (void)JsonRead::toString(v), (void)JsonRead::toBool(v);
    if (v.is_object()) {
      for (const auto& [key, value] : v.items()) {
        (void)JsonRead::getInt(v, key), (void)JsonRead::getInt64(v, key), (void)JsonRead::getNumber(v, key);
        (void)JsonRead::getString(v, key), (void)JsonRead::getBool(v, key), (void)JsonRead::has(v, key);
        (void)JsonRead::getObject(v, key), (void)JsonRead::getArray(v, key);
        (void)value;
      }
    }
    // What the game writes back (stored records, request bodies) must read again.
    const std::string written = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!JsonRead::parse(written).ok) std::abort();
  }
  return 0;
}
