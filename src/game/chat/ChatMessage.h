#pragma once
#include <string>

#include <nlohmann/json.hpp>

// One chat message as the server sent it; read-only after it is built.
class ChatMessage {
 public:
  explicit ChatMessage(const nlohmann::json& data);
  // A message object the chat can show: an object with a text id.
  static bool isUsable(const nlohmann::json& data);

  const std::string& id() const { return _id; }
  const std::string& senderId() const { return _senderId; }
  const std::string& senderName() const { return _senderName; }
  const std::string& message() const { return _message; }
  double ts() const { return _ts; }  // s on the server's clock
  int senderLevel() const { return _senderLevel; }

 private:
  std::string _id, _senderId, _senderName, _message;
  double _ts = 0;
  int _senderLevel = 0;
};
