#include "serverapi/TicketLoader.h"

#include "core/logging/Logger.h"
#include "model/TicketModel.h"
#include "serverapi/ServerAPI.h"

// The one mend to the plain "newest caller wins" rule: a caller that asked
// for one ticket never receives a different one it did not ask for. A
// caller asking for a ticket while a random draw is in flight still takes
// the drawn ticket over (that is how the race preload reaches the next
// race); but when the request in flight was for another named ticket, the
// waiting caller's own ticket is loaded after it.
void TicketLoader::loadTicket(const std::optional<std::string>& id, bool silent, Finished onFinished) {
  ServerAPI* api = ServerAPI::Instance();
  _waiting = std::move(onFinished);
  _waitingId = id;
  if (_loading) {
    if (!silent && api) api->dispatchEventWith(ServerAPI::IS_LOADING);
    return;
  }
  if (_lastTicket && id && _lastTicket->id() == id) {
    Finished cb = std::move(_waiting);
    _waiting = nullptr;
    if (cb) cb(_lastTicket);
    return;
  }
  if (!api) return;
  _loading = true;
  _requestedId = id;
  auto onReply = [this, silent](const nlohmann::json& reply) {
    _loading = false;
    _lastTicket = std::make_shared<TicketModel>(&reply);
    Logger::Log("Ticket loaded:" + _lastTicket->id().value_or(""));
    const bool mismatch = _requestedId && _waitingId && _lastTicket->id() != _waitingId;
    if (mismatch && _waiting) {
      // Load what the waiting caller asked for instead of handing it another ticket.
      Finished cb = std::move(_waiting);
      _waiting = nullptr;
      loadTicket(_waitingId, silent, std::move(cb));
      return;
    }
    Finished cb = std::move(_waiting);
    _waiting = nullptr;
    if (cb) cb(_lastTicket);
  };
  auto onError = [this](const nlohmann::json&) {
    _loading = false;
    _lastTicket.reset();
    Finished cb = std::move(_waiting);
    _waiting = nullptr;
    if (cb) cb(nullptr);
  };
  if (!id) {
    api->getRandomTicket(onReply, onError, silent);
  } else {
    api->getTicket(*id, onReply, onError, silent);
  }
}
