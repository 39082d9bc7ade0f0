#pragma once
#include <map>
#include <string>

#include "serverapi/MessageHandler.h"

// The memory of challenge-update notices ("mh_cu") heard on the bus since
// the first use of Instance.
class BadgeInfoHandler {
 public:
  static constexpr const char* CHALLENGE_UPDATE = MessageHandler::CHALLENGE_UPDATE;
  static BadgeInfoHandler& Instance();
  bool hasInfo(const std::string& type) const;
  void acknowledgeInfo(const std::string& type) { _known.erase(type); }
  // Records a notice (the bus listener calls it).
  void noteInfo(const std::string& type) { _known[type] = true; }

  BadgeInfoHandler(const BadgeInfoHandler&) = delete;
  BadgeInfoHandler& operator=(const BadgeInfoHandler&) = delete;

 private:
  BadgeInfoHandler();
  std::map<std::string, bool> _known;
};
