#include "tutorial/TutorialStep.h"

#include <nlohmann/json.hpp>

#include "model/ModelJson.h"

TutorialStep::TutorialStep(const nlohmann::json& step)
    : _type(ModelJson::readText(step, "type").value_or("")),
      _finishFast(ModelJson::readFlag(step, "finishfast")),
      _noBackground(ModelJson::readFlag(step, "nobackground")) {}

bool TutorialStep::execute(bool) { return true; }

void TutorialStep::finish() {}

void TutorialStep::reportFinished() {
  auto cb = _onFinish;
  if (cb) cb(this);
}
