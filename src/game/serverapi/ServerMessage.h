#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// A notice from the server: {"mtype": type text, "data": any value}.
struct ServerMessage {
  std::string mtype;
  nlohmann::json data;  // null when the record has none

  // None when the record is not an object with a text "mtype".
  static std::optional<ServerMessage> fromJson(const nlohmann::json& record);
  nlohmann::json toJson() const { return nlohmann::json{{"mtype", mtype}, {"data", data}}; }
};
