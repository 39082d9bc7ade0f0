/*
 * Stops the physics updates while the pause popup is open; exit starts them again whichever way
 * the state is left, by resuming or by giving up.
 */
#include "statemachines/race/PauseState.h"

#include "context/PhysicsContext.h"
#include "controller/view/IRacePopups.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"

void PauseState::enter(const std::any& data) {
  GiveUpState::enter(data);
  env().physics->toggleUpdating(false);
  // Without popups nothing could end the pause, so the race is resumed at once.
  if (!env().popups) {
    request(RaceTransitions::ON_RPM_FINISHED);
    return;
  }
  env().popups->showPause([this] { onGiveUp(); },
                          [this] {
                            // Closed without a give-up: the race goes on.
                            if (current() && !gaveUp()) dispatchTransitionEvent(RaceTransitions::ON_RPM_FINISHED);
                          });
}

void PauseState::exit() {
  env().physics->toggleUpdating(true);
  GiveUpState::exit();
}
