/*
 * Passes a flag fixed at construction to the application, if there is one, and reports its end
 * either way.
 */
#include "tutorial/steps/PauseGameTutorialStep.h"

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"

// The key is tested first because operator[] on a const json requires it to exist. A value of 1 or
// "true" is not a boolean and gives false.
PauseGameTutorialStep::PauseGameTutorialStep(const nlohmann::json& step)
    : TutorialStep(step), _pause(step.contains("pause") && step["pause"].is_boolean() && step["pause"].get<bool>()) {}

bool PauseGameTutorialStep::execute(bool) {
  if (ApplicationContext* app = ApplicationContext::Instance()) app->setPause(_pause);
  reportFinished();
  return true;
}
