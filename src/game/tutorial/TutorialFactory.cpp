#include "tutorial/TutorialFactory.h"

#include <nlohmann/json.hpp>

#include "model/ModelJson.h"
#include "tutorial/steps/GameEventTutorialStep.h"
#include "tutorial/steps/PauseGameTutorialStep.h"
#include "tutorial/steps/StateEventTutorialStep.h"
#include "tutorial/steps/WaitForEventTutorialStep.h"

std::unique_ptr<TutorialStep> TutorialFactory::createTutorialStep(const nlohmann::json& step) {
  const std::string type = ModelJson::readText(step, "type").value_or("");
  if (type == "waitforevent") return std::make_unique<WaitForEventTutorialStep>(step);
  if (type == "pausegame") return std::make_unique<PauseGameTutorialStep>(step);
  if (type == "stateevent") return std::make_unique<StateEventTutorialStep>(step);
  if (type == "gamevent") return std::make_unique<GameEventTutorialStep>(step);
  return nullptr;
}
