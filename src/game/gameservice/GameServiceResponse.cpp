/*
 * Reads account link and restore results leniently, leaving absent fields, and an id or password
 * that is not a string, at their defaults instead of throwing.
 */
#include "gameservice/GameServiceResponse.h"

namespace {
// 1, "no" and [0] count as true; 0, "", null, [] and {} as false.
bool truthy(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get<std::string>().empty();
  return !v.is_null() && !v.empty();
}
std::optional<std::string> text(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
}  // namespace

GameServiceResponse::GameServiceResponse(const nlohmann::json& result) {
  if (!result.is_object()) return;
  if (auto it = result.find("insync"); it != result.end()) _inSync = truthy(*it);
  _id = text(result, "id");
  _pw = text(result, "pw");
}
