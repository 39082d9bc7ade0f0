/*
 * Behaviour the steps share: it reads the common JSON fields, puts up and closes the blurred
 * backdrop, and hands a step's end to the finish callback. A subclass does its work in execute()
 * and calls reportFinished() when it is through. The base execute() only returns true and reports
 * nothing.
 */
#include "tutorial/TutorialStep.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "model/ModelJson.h"
#include "platform/display/DisplayObject.h"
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
  // create() can return a backdrop that already has a parent, and that one stays where it is. A
  // new one goes in at index 0, so that bubbles and lifted controls on the layer are drawn above
  // it.
  if (!backdrop->parent()) layers->layerTutorial()->addChildAt(backdrop, 0);
}

void TutorialStep::setUITouchable(bool on) { StateHud::toggleInteractable(on); }

void TutorialStep::logLifted(const std::string& what, const std::string& id, const platform::DisplayObject& lifted) {
  const platform::Rectangle box = lifted.getBounds(nullptr);
  // Rounds to the nearest whole unit, so 12.5 is logged as 13.
  const auto n = [](float v) { return std::to_string(std::lround(v)); };
  Logger::Log("tutorial: " + what + " \"" + id + "\" lifted at " + n(box.x) + " " + n(box.y) + " " + n(box.width) +
              " " + n(box.height) + " of " + std::to_string(LayerContext::WINDOW_WIDTH) + " " +
              std::to_string(LayerContext::WINDOW_HEIGHT));
}

void TutorialStep::logBubble(const std::string& id, const platform::DisplayObject& bubble) {
  const platform::Rectangle box = bubble.getBounds(nullptr);
  const auto n = [](float v) { return std::to_string(std::lround(v)); };
  Logger::Log("tutorial: bubble for \"" + id + "\" at " + n(box.x) + " " + n(box.y) + " " + n(box.width) + " " +
              n(box.height));
}

void TutorialStep::reportFinished() {
  // Calls a copy, so the function object outlives the call even if the callback replaces _onFinish
  // or destroys this step. No member is touched afterwards.
  auto cb = _onFinish;
  if (cb) cb(this);
}
