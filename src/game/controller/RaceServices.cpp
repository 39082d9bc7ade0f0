/*
 * Passes a race event to the bus, or drops it without one.
 */
#include "controller/RaceServices.h"

#include "controller/IRaceBus.h"

void RaceServices::raise(const std::string& event, std::any data) const {
  if (bus) bus->raise(event, std::move(data));
}
