/*
 * Maps the "type" text of a step's JSON to a concrete step object, which receives the whole JSON
 * to read its own settings. TutorialSequence calls this once per step while it builds its chain.
 */
#include "tutorial/TutorialFactory.h"

#include <nlohmann/json.hpp>

#include "model/ModelJson.h"
#include "tutorial/steps/AskForRotationSettingsStep.h"
#include "tutorial/steps/ButtonTutorialStep.h"
#include "tutorial/steps/GameEventTutorialStep.h"
#include "tutorial/steps/ImageTutorialStep.h"
#include "tutorial/steps/InvertedRotationTutorialStep.h"
#include "tutorial/steps/MarkAreaStep.h"
#include "tutorial/steps/PauseGameTutorialStep.h"
#include "tutorial/steps/RotationTutorialStep.h"
#include "tutorial/steps/StateEventTutorialStep.h"
#include "tutorial/steps/TextTutorialStep.h"
#include "tutorial/steps/WaitForEventTutorialStep.h"

std::unique_ptr<TutorialStep> TutorialFactory::createTutorialStep(const nlohmann::json& step) {
  // A missing type becomes an empty text, matches nothing below and ends as null. Comparison is
  // exact, so case matters.
  const std::string type = ModelJson::readText(step, "type").value_or("");
  if (type == "waitforevent") return std::make_unique<WaitForEventTutorialStep>(step);
  if (type == "pausegame") return std::make_unique<PauseGameTutorialStep>(step);
  if (type == "stateevent") return std::make_unique<StateEventTutorialStep>(step);
  // The key is spelled with a single "e" in the middle, and the file must spell it the same way.
  if (type == "gamevent") return std::make_unique<GameEventTutorialStep>(step);
  if (type == "showtext") return std::make_unique<TextTutorialStep>(step);
  if (type == "pressbutton") return std::make_unique<ButtonTutorialStep>(step);
  if (type == "showimage") return std::make_unique<ImageTutorialStep>(step);
  if (type == "markarea") return std::make_unique<MarkAreaStep>(step);
  if (type == "rotation") return std::make_unique<RotationTutorialStep>(step);
  if (type == "invertedrotation") return std::make_unique<InvertedRotationTutorialStep>(step);
  if (type == "rotationsetting") return std::make_unique<AskForRotationSettingsStep>(step);
  // The caller must check for null: TutorialSequence then drops the steps already built and does
  // not listen for its start event.
  return nullptr;
}
