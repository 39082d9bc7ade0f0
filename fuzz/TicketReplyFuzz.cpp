// The ticket replies ("getrandomticket", "getticketdata", "gettutorialrace"):
// the ticket model as the race preview reads it, its track and car, and a
// copy of the car taken from the ticket's car record.
#include "FuzzCatalogue.h"
#include "FuzzInput.h"
#include "model/TicketModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzCatalogue& catalogue = FuzzCatalogue::instance();
  ModelCatalogue::setCurrent(&catalogue);
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply) return 0;
  TicketModel ticket(&*reply, &catalogue);
  if (ticket.track()) (void)ticket.track()->getMaxRacingTime(&catalogue);
  if (ticket.carDef()) (void)ticket.carDef()->isValid();
  if (ticket.tutorial() && ticket.tutorial()->track()) (void)ticket.tutorial()->track()->boostFactor();
  if (reply->is_object()) {
    if (auto it = reply->find("car"); it != reply->end()) ticket.setCarInfo(*it);
  }
  return 0;
}
