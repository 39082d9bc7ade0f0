/*
 * Builds a chat message from server JSON field by field, where a missing or mistyped field falls
 * back to an empty string or 0 instead of throwing.
 */
#include "chat/ChatMessage.h"

#include <cmath>

namespace {
std::string text(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
double number(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return 0;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : 0;
}
}  // namespace

bool ChatMessage::isUsable(const nlohmann::json& data) {
  if (!data.is_object()) return false;
  auto it = data.find("_id");
  return it != data.end() && it->is_string() && !it->get<std::string>().empty();
}

ChatMessage::ChatMessage(const nlohmann::json& data) {
  if (!data.is_object()) return;
  _id = text(data, "_id");
  _senderId = text(data, "senderid");
  _senderName = text(data, "sendername");
  _message = text(data, "message");
  _ts = number(data, "ts");
  const double level = number(data, "level");
  // The range is checked before the cast because converting a double too large for int is
  // undefined; 12.7 becomes 12, while -1 and 1000000 become 0.
  _senderLevel = level >= 0 && level < 1e6 ? static_cast<int>(level) : 0;
}
