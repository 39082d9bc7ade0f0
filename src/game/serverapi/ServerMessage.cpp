/*
 * Turns a JSON record into a notice, checking the type text before anything is copied; missing
 * data is no failure.
 */
#include "serverapi/ServerMessage.h"

std::optional<ServerMessage> ServerMessage::fromJson(const nlohmann::json& record) {
  if (!record.is_object()) return std::nullopt;
  auto type = record.find("mtype");
  if (type == record.end() || !type->is_string()) return std::nullopt;
  ServerMessage m;
  m.mtype = type->get<std::string>();
  if (auto data = record.find("data"); data != record.end()) m.data = *data;
  return m;
}
