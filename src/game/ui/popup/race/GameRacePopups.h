#pragma once
#include "controller/view/IRacePopups.h"

// The race's popups in the running game, queued on the popup layer. A popup
// closed without one of its buttons (its close button, the back key)
// reports that through closedCB.
class GameRacePopups : public IRacePopups {
 public:
  void showPause(Callback giveUpCB, Callback closedCB) override;
  void showRescue(const std::string& itemId, int stack, Callback giveUpCB, Callback rescueCB,
                  Callback closedCB) override;
  void showPurchaseRescue(Callback giveUpCB, Callback shoppingDoneCB, Callback closedCB) override;
  void showTimeout(Callback giveUpCB, Callback closedCB) override;
  void showWatchAdForRaceBonus(Callback yesCB, Callback noCB) override;
};
