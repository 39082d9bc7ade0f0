#include "statemachines/race/TimeoutState.h"

#include "controller/view/IRacePopups.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"

void TimeoutState::enter(const std::any& data) {
  GiveUpState::enter(data);
  auto giveUp = [this] { onGiveUp(); };
  if (env().popups) {
    env().popups->showTimeout(giveUp, giveUp);
  } else {
    // No popup to choose from: the time is up, the race is over.
    onGiveUp();
    if (!current()) return;
  }
  // A car in the air gets its airtime so far credited.
  request(RaceTransitions::TIRES_FIRST_TOUCH);
  // Without a popup to choose from, the only way on is giving up.
  if (!env().popups) onGiveUp();
}
