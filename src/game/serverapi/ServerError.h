#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The error record a server reply may be: {"msg", "service", "type"} with an
// optional "code". Also made by the client for an HTTP status of 400 or more.
class ServerError {
 public:
  ServerError() = default;
  explicit ServerError(const nlohmann::json& obj);
  ServerError(std::string msg, std::string service, std::string type, int32_t code = 0);

  // True only when "msg", "service" and "type" are all present and not null.
  bool isError() const { return _msg && _service && _type; }
  // msg, service and type joined by line breaks; an absent part shows as "null".
  std::string getAsTFString() const;

  int32_t code() const { return _code; }
  const std::optional<std::string>& msg() const { return _msg; }
  const std::optional<std::string>& service() const { return _service; }
  const std::optional<std::string>& type() const { return _type; }

 private:
  int32_t _code = 0;
  std::optional<std::string> _msg;
  std::optional<std::string> _service;
  std::optional<std::string> _type;
};
