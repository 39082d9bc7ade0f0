/*
 * Looks up message.mtype in a map with at most one handler per type; handleMessage returns true on
 * both paths, so its result does not tell whether a handler ran.
 */
#include "serverapi/MessageHandler.h"

#include "core/logging/Logger.h"
#include "platform/events/Guard.h"

void MessageHandler::registerHandler(const std::string& type, Handler handler) {
  if (handler) {
    _handlers[type] = std::move(handler);
  } else {
    _handlers.erase(type);
  }
}

bool MessageHandler::handleMessage(const ServerMessage& message) const {
  auto it = _handlers.find(message.mtype);
  if (it == _handlers.end()) {
    Logger::Log("Error: No message handler for type " + message.mtype);
    return true;
  }
  Handler handler = it->second;  // the handler may register another
  platform::guarded("server message handler", [&] { handler(message); });
  return true;
}
