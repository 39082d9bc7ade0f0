#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The "result" object of the account link and restore replies.
class GameServiceResponse {
 public:
  explicit GameServiceResponse(const nlohmann::json& result);
  bool inSync() const { return _inSync; }
  const std::optional<std::string>& id() const { return _id; }
  const std::optional<std::string>& pw() const { return _pw; }  // never logged

 private:
  bool _inSync = false;
  std::optional<std::string> _id, _pw;
};
