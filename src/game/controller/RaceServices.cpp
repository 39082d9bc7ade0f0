#include "controller/RaceServices.h"

#include "platform/events/EventDispatcher.h"

void RaceServices::raise(const std::string& event, std::any data) const {
  if (bus) bus->dispatchEventWith(event, std::move(data));
}
