#include "tutorial/TutorialStep.h"

#include <nlohmann/json.hpp>

#include "context/LayerContext.h"
#include "model/ModelJson.h"
#include "ui/stateui/BlurredBackbufferUI.h"
#include "ui/stateui/StateHud.h"

TutorialStep::TutorialStep(const nlohmann::json& step)
    : _type(ModelJson::readText(step, "type").value_or("")),
      _finishFast(ModelJson::readFlag(step, "finishfast")),
      _noBackground(ModelJson::readFlag(step, "nobackground")) {}

bool TutorialStep::execute(bool) { return true; }

void TutorialStep::finish() { BlurredBackbufferUI::close(); }

void TutorialStep::initBlurredBackground(double alpha) {
  if (_noBackground) return;
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  auto backdrop = BlurredBackbufferUI::create(alpha);
  if (!backdrop->parent()) layers->layerTutorial()->addChildAt(backdrop, 0);
}

void TutorialStep::setUITouchable(bool on) { StateHud::toggleInteractable(on); }

void TutorialStep::reportFinished() {
  auto cb = _onFinish;
  if (cb) cb(this);
}
