/*
 * Reads a push message's fields from JSON, treating a value of the wrong type like a missing one.
 * fromText rejects text that is not an object, whereas the constructor then leaves the fields
 * empty.
 */
#include "firebase/FCMMessage.h"

#include "platform/json/JsonRead.h"

namespace {
std::optional<std::string> text(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
nlohmann::json object(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  // The default json value is null, so callers can tell a missing object from an empty one.
  return it != o.end() && it->is_object() ? *it : nlohmann::json();
}
}  // namespace

FCMMessage::FCMMessage(const nlohmann::json& data) {
  if (!data.is_object()) return;
  _type = text(data, "type");
  _title = text(data, "title");
  _titleParams = object(data, "titleparams");
  _description = text(data, "description");
  _descriptionParams = object(data, "descriptionparams");
  _targetplayerid = text(data, "targetplayerid");
}

std::optional<FCMMessage> FCMMessage::fromText(const std::string& text) {
  platform::JsonParseResult parsed = platform::JsonRead::parse(text);
  if (!parsed.ok || !parsed.value.is_object()) return std::nullopt;
  return FCMMessage(parsed.value);
}
