#pragma once
#include <map>
#include <optional>
#include <string>

#include "firebase/FCMMessage.h"
#include "ui/popup/MechanicPopup.h"

// A push message saying another player boosted the own track: its title and
// text, "button.ok" to close and "button.boostback" to open the info screen
// of the player who sent the boost.
//
// Messages come from outside the game, so only a checked one is shown:
// type "boost", title and text keys the language table knows, parameters a
// flat map of short plain texts or numbers, and a target id of the server's
// id form (without one the boost-back button is left out).
class GotBoostedPopup : public MechanicPopup {
 public:
  static constexpr std::size_t MAX_PARAM_LENGTH = 40;
  static constexpr std::size_t MAX_ID_LENGTH = 64;

  // The message's texts ready to show, or none when it must be dropped
  // (the reason is logged).
  struct Checked {
    std::string title, description;
    std::optional<std::string> targetPlayerId;
  };
  static std::optional<Checked> check(const FCMMessage& message);
  static bool isPlayerId(const std::string& id);

  explicit GotBoostedPopup(const Checked& message);

  const std::optional<std::string>& targetPlayerId() const { return _target; }

 private:
  std::optional<std::string> _target;
};
