/*
 * Sends the step's "event" text, empty when the key is absent, to the state machine dispatcher and
 * reports the step finished within the same call.
 */
#include "tutorial/steps/StateEventTutorialStep.h"

#include <nlohmann/json.hpp>

#include "core/statemachine/StateMachineDispatcher.h"
#include "model/ModelJson.h"

StateEventTutorialStep::StateEventTutorialStep(const nlohmann::json& step)
    : TutorialStep(step), _event(ModelJson::readText(step, "event").value_or("")) {}

bool StateEventTutorialStep::execute(bool) {
  StateMachineDispatcher::Instance().sendSwitchStateRequest(_event);
  reportFinished();
  return true;
}
