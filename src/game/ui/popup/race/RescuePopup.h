#pragma once
#include <functional>
#include <memory>

#include "ui/popup/KPopup.h"
#include "ui/popup/race/RacePopupAnswer.h"

class InventoryItem;

// The car is stuck and the player owns a rescue item: use one, or give up.
// The back key gives up.
class RescuePopup : public KPopup {
 public:
  static constexpr const char* GIVE_UP_ID = "rescue.giveup";
  static constexpr const char* RESCUE_ID = "rescue.rescue";

  // rescueItem: the catalogue item carrying the player's stack.
  RescuePopup(std::function<void()> giveUp, std::function<void()> rescueCB, const InventoryItem& rescueItem);
  void dispose() override;
  bool answered() const { return _answer.answered(); }
  const KTextFieldPtr& description() const { return _description; }

 private:
  void giveUp();
  std::function<void()> _giveUp;
  KTextFieldPtr _description;
  RacePopupAnswer _answer{this};
};
