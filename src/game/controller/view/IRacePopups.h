#pragma once
#include <functional>
#include <string>

// The popups a race shows. Each popup reports how it ended: through one of
// its buttons (the matching callback), or closed without a choice (the
// device back key closes any popup) through closedCB.
class IRacePopups {
 public:
  using Callback = std::function<void()>;
  virtual ~IRacePopups() = default;

  // Pause: "button.giveup" calls giveUpCB then closes; its close control and
  // the back key call closedCB.
  virtual void showPause(Callback giveUpCB, Callback closedCB) = 0;
  // Rescue with an owned rescue item (picture, "x" and the stack).
  virtual void showRescue(const std::string& itemId, int stack, Callback giveUpCB, Callback rescueCB,
                          Callback closedCB) = 0;
  // No rescue item: give up, or visit the shop's items tab; shoppingDoneCB
  // runs when the shop overlay closes.
  virtual void showPurchaseRescue(Callback giveUpCB, Callback shoppingDoneCB, Callback closedCB) = 0;
  virtual void showTimeout(Callback giveUpCB, Callback closedCB) = 0;
  // Watch a rewarded video for the race bonus; every other way of closing
  // calls noCB.
  virtual void showWatchAdForRaceBonus(Callback yesCB, Callback noCB) = 0;
};
