/*
 * Keeps the newest chat messages in memory by polling the server and merging each reply. Two
 * timers drive the same request at different rates, and toggleAutoPoll lets at most one of them
 * run. Replies to polls and to sent messages both go through merge, which keeps the list sorted
 * newest first; startTime and the unread check rely on that order to find the newest message at
 * the front. Listeners learn of changes through UPDATE.
 */
#include "chat/ChatController.h"

#include <algorithm>

#include "core/GlobalEventDispatcher.h"
#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/platform/ApplicationEvents.h"
#include "core/utils/LocalDatabase.h"
#include "core/utils/STimer.h"
#include "helper/Helper.h"
#include "serverapi/ServerAPI.h"

namespace {
// Falls back to "en" when there is no provider or it has no language yet, so a request always
// names one.
std::string language() {
  LocaProvider* loca = LocaProvider::Instance();
  return loca && !loca->language().empty() ? loca->language() : "en";
}
}  // namespace

ChatController::ChatController() {
  _fastPollTimer = std::make_unique<STimer>(SHORT_POLL_MS, [this](const std::any&) { updateMessages(); });
  _slowPollTimer = std::make_unique<STimer>(LONG_POLL_MS, [this](const std::any&) { updateMessages(); });
  auto& events = ApplicationEvents::Instance();
  // The timers keep running in the background; the flag makes their polls return early, and the
  // next tick after activation asks again.
  _activate = events.addEventListener(ApplicationEvents::ACTIVATE, [this](platform::Event&) { _suspended = false; });
  _deactivate = events.addEventListener(ApplicationEvents::DEACTIVATE, [this](platform::Event&) { _suspended = true; });
}

ChatController::~ChatController() {
  // Both listeners capture this and must go with the controller.
  ApplicationEvents::Instance().removeEventListener(_activate);
  ApplicationEvents::Instance().removeEventListener(_deactivate);
}

double ChatController::startTime(double now, double starttsOffset) const {
  double start = now - starttsOffset;
  // With now 1000, offset 0 and the newest message at 990, the poll asks from 990. A larger offset
  // still wins: at offset 100 it asks from 900.
  if (!_chatMessages.empty()) start = std::min(start, _chatMessages.front().ts());
  return start;
}

void ChatController::updateMessages(double starttsOffset) {
  if (_suspended) return;
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  // The reply comes through a callback that captures this, so the controller has to outlive its
  // requests.
  api->getChatMessages(language(), startTime(Helper::getTimeInSeconds(), starttsOffset),
                       [this](const nlohmann::json& reply) { merge(reply); });
}

void ChatController::toggleAutoPoll(bool autoPoll, bool fastPoll) {
  if (!autoPoll) {
    _fastPollTimer->stop();
    _slowPollTimer->stop();
    return;
  }
  if (fastPoll) {
    _slowPollTimer->stop();
    // A running timer is left alone, because restarting it on each repeated call could keep
    // putting off the next poll.
    if (!_fastPollTimer->running()) _fastPollTimer->start();
  } else {
    _fastPollTimer->stop();
    if (!_slowPollTimer->running()) _slowPollTimer->start();
  }
}

bool ChatController::fastPolling() const { return _fastPollTimer->running(); }
bool ChatController::slowPolling() const { return _slowPollTimer->running(); }

void ChatController::sendMessage(const std::string& message) {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  // The reply is merged like a poll's, so the list can update without waiting for the next tick.
  // Unlike polling, sending does not look at _suspended.
  api->sendChatMessage(message, language(), [this](const nlohmann::json& reply) { merge(reply); });
}

void ChatController::merge(const nlohmann::json& reply) {
  // A reply that is no object or has no "messages" changes nothing and fires no UPDATE.
  if (!reply.is_object()) return;
  auto list = reply.find("messages");
  if (list == reply.end()) return;
  if (list->is_array()) {
    for (const auto& data : *list) {
      // Messages are matched by id below, so one without an id could not be told from a repeat.
      if (!ChatMessage::isUsable(data)) {
        Logger::LogWarning("chat: a message without an id is skipped");
        continue;
      }
      ChatMessage message(data);
      // Polls overlap, so a held message may come back; matching by id keeps it from appearing
      // twice.
      auto held = std::find_if(_chatMessages.begin(), _chatMessages.end(),
                               [&](const ChatMessage& m) { return m.id() == message.id(); });
      if (held != _chatMessages.end()) {
        // Not new, but the server's copy carries the writer's name and level
        // as they are now (a writer may have renamed since).
        *held = std::move(message);
        continue;
      }
      Logger::Log("chat: new message from " + message.senderName() + ": " + message.message());
      _chatMessages.push_back(std::move(message));
    }
  } else {
    // Only warns: the held list stays as it was and UPDATE still goes out.
    Logger::LogWarning("chat: \"messages\" is no list; nothing merged");
  }
  // Newest first.
  std::stable_sort(_chatMessages.begin(), _chatMessages.end(),
                   [](const ChatMessage& a, const ChatMessage& b) { return a.ts() > b.ts(); });
  // Runs after the sort, so the oldest go: 98 held and 5 new make 103, and the last three are
  // dropped.
  if (_chatMessages.size() > MAX_MESSAGES)
    _chatMessages.erase(_chatMessages.begin() + MAX_MESSAGES, _chatMessages.end());
  GlobalEventDispatcher::Instance().dispatchEventWith(UPDATE);
}

bool ChatController::hasUnreadMessage() const {
  if (_chatMessages.empty()) return false;
  LocalDatabase* db = LocalDatabase::Instance();
  const std::string seen = db ? db->getValue(LAST_SEEN_ID, "") : "";
  // Compares only with the newest message, so this tells that something is unread but not how
  // much.
  return seen != _chatMessages.front().id();
}

void ChatController::setLastSeenMessageId() {
  if (_chatMessages.empty()) return;
  LocalDatabase* db = LocalDatabase::Instance();
  if (!db) return;
  // Storing the front message's id marks the whole list as seen, until a merge puts another
  // message in front.
  db->setValue(LAST_SEEN_ID, _chatMessages.front().id());
  db->saveToDB();
}
