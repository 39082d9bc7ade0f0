#pragma once
#include <functional>
#include <map>
#include <string>

#include "serverapi/ServerMessage.h"

// Routes server messages to the handler registered for their type. A message
// of a type without a handler is logged and counts as processed.
class MessageHandler {
 public:
  static constexpr const char* CHALLENGE_UPDATE = "mh_cu";
  static constexpr const char* MYTRACK_UPDATE = "mh_tu";
  static constexpr const char* NEMESIS_UPDATE = "mh_nu";

  using Handler = std::function<void(const ServerMessage&)>;

  // Replaces the handler of the type; an empty handler removes it.
  void registerHandler(const std::string& type, Handler handler);
  bool hasHandler(const std::string& type) const { return _handlers.count(type) > 0; }
  // Hands the message to its type's handler; true once it is processed.
  bool handleMessage(const ServerMessage& message) const;

 private:
  std::map<std::string, Handler> _handlers;
};
