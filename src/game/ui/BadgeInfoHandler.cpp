/*
 * A map filled by one bus listener, registered when the instance is created, answers hasInfo;
 * lookups use find, so asking adds no entry.
 */
#include "ui/BadgeInfoHandler.h"

#include "ui/UIHooks.h"

BadgeInfoHandler& BadgeInfoHandler::Instance() {
  static BadgeInfoHandler handler;
  return handler;
}

BadgeInfoHandler::BadgeInfoHandler() {
  UIBus::on(CHALLENGE_UPDATE, this, [this] { noteInfo(CHALLENGE_UPDATE); });
}

bool BadgeInfoHandler::hasInfo(const std::string& type) const {
  auto it = _known.find(type);
  return it != _known.end() && it->second;
}
