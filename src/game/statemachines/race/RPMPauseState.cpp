/*
 * Shows the pause popup during the start lights; unlike PauseState it leaves the physics updates
 * as they are.
 */
#include "statemachines/race/RPMPauseState.h"

#include "controller/view/IRacePopups.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"

void RPMPauseState::enter(const std::any& data) {
  GiveUpState::enter(data);
  if (!env().popups) {
    request(RaceTransitions::ON_PLAYER_READY);
    return;
  }
  env().popups->showPause([this] { onGiveUp(); },
                          [this] {
                            // A close that follows a give-up is ignored, so it cannot resume a
                            // race that is being left.
                            if (current() && !gaveUp()) dispatchTransitionEvent(RaceTransitions::ON_PLAYER_READY);
                          });
}
