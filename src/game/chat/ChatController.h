#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "chat/ChatMessage.h"
#include "platform/events/EventDispatcher.h"

class STimer;

// The chat of the game's current language: polled from the game server
// (fast while the drawer is open, slow while it is closed), merged into the
// 100 newest messages, sent, and remembered as seen. Lives for the process.
class ChatController {
 public:
  static constexpr const char* LAST_SEEN_ID = "lastseenchatid";
  static constexpr const char* UPDATE = "ks_chat_msg_upd";
  static constexpr double SHORT_POLL_MS = 1000;
  static constexpr double LONG_POLL_MS = 5000;
  static constexpr std::size_t MAX_MESSAGES = 100;
  static constexpr double FIRST_LOAD_OFFSET = 172800;  // s: the drawer's first load looks back 48 hours

  ChatController();
  ~ChatController();
  ChatController(const ChatController&) = delete;
  ChatController& operator=(const ChatController&) = delete;

  void updateMessages(double starttsOffset = 0);
  void toggleAutoPoll(bool autoPoll, bool fastPoll);
  void sendMessage(const std::string& message);
  bool hasUnreadMessage() const;
  void setLastSeenMessageId();
  const std::vector<ChatMessage>& chatMessages() const { return _chatMessages; }

  // The time a poll asks from: now less the offset, but never after the
  // newest held message, so nothing sent between two polls (or while the
  // game was in the background) is skipped.
  double startTime(double now, double starttsOffset) const;
  // Merges one reply of either request and announces the list.
  void merge(const nlohmann::json& reply);
  bool suspended() const { return _suspended; }
  bool fastPolling() const;
  bool slowPolling() const;

 private:
  std::unique_ptr<STimer> _fastPollTimer, _slowPollTimer;
  bool _suspended = false;
  std::vector<ChatMessage> _chatMessages;
  platform::ListenerId _activate = 0, _deactivate = 0;
};
