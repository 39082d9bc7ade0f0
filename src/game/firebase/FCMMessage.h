#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One push message, read-only after it is built from its JSON object. A
// missing key leaves its field empty.
class FCMMessage {
 public:
  explicit FCMMessage(const nlohmann::json& data);
  // Every value of a push payload is the JSON text of one message; values
  // that do not parse as an object are skipped.
  static std::optional<FCMMessage> fromText(const std::string& text);

  const std::optional<std::string>& type() const { return _type; }
  const std::optional<std::string>& title() const { return _title; }
  const nlohmann::json& titleParams() const { return _titleParams; }
  const std::optional<std::string>& description() const { return _description; }
  const nlohmann::json& descriptionParams() const { return _descriptionParams; }
  const std::optional<std::string>& targetplayerid() const { return _targetplayerid; }

 private:
  std::optional<std::string> _type, _title, _description, _targetplayerid;
  nlohmann::json _titleParams, _descriptionParams;  // null when missing
};
