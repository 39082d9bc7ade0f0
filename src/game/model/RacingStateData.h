#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/TicketModel.h"

// What a game state hands to a race: the ticket (track, car, tutorial, ad
// bonus, boost), the item ids taken along and the HUD's booster column.
struct RacingStateData {
  std::shared_ptr<TicketModel> ticket;
  std::vector<std::string> itemids;
  std::optional<std::map<std::string, int>> itemsForRace;  // none: no booster column

  std::string ticketId() const { return ticket && ticket->id() ? *ticket->id() : std::string(); }
  void dispose() {
    ticket.reset();
    itemids.clear();
    itemsForRace.reset();
  }
};
