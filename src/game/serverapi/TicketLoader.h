#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TicketModel;

// Loads one race ticket with at most one request in flight and keeps the
// last ticket for an immediate second delivery.
class TicketLoader {
 public:
  using Finished = std::function<void(std::shared_ptr<TicketModel>)>;
  void loadTicket(const std::optional<std::string>& id, bool silent, Finished onFinished);
  bool loading() const { return _loading; }
  const std::shared_ptr<TicketModel>& lastTicket() const { return _lastTicket; }

 private:
  bool _loading = false;
  std::optional<std::string> _requestedId;
  Finished _waiting;
  std::optional<std::string> _waitingId;
  std::shared_ptr<TicketModel> _lastTicket;
};
