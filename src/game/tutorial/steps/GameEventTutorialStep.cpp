/*
 * Dispatches the configured event on the global bus, then reports its end within the same
 * execute() call.
 */
#include "tutorial/steps/GameEventTutorialStep.h"

#include <nlohmann/json.hpp>

#include "core/GlobalEventDispatcher.h"
#include "model/ModelJson.h"

GameEventTutorialStep::GameEventTutorialStep(const nlohmann::json& step)
    : TutorialStep(step), _event(ModelJson::readText(step, "event").value_or("")) {}

bool GameEventTutorialStep::execute(bool) {
  GlobalEventDispatcher::Instance().dispatchEventWith(_event);
  reportFinished();
  return true;
}
