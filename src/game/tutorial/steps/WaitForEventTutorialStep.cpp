/*
 * Parks the tutorial on one global bus event named in the step's data; its first arrival
 * unregisters the listener, turns touches on and finishes the step. The _listening flag lets the
 * event, dispose and the destructor all call stopListening.
 */
#include "tutorial/steps/WaitForEventTutorialStep.h"

#include <nlohmann/json.hpp>

#include "core/GlobalEventDispatcher.h"
#include "model/ModelJson.h"

WaitForEventTutorialStep::WaitForEventTutorialStep(const nlohmann::json& step)
    : TutorialStep(step),
      _event(ModelJson::readText(step, "event").value_or("")),
      _uiTouchable(ModelJson::readFlag(step, "uitouchable")) {}

WaitForEventTutorialStep::~WaitForEventTutorialStep() { stopListening(); }

bool WaitForEventTutorialStep::execute(bool beforeSuccess) {
  if (!beforeSuccess) {
    reportFinished();
    return false;
  }
  // _uiTouchable is this step's own setting, uiTouchable the hook shared by all such steps, which
  // may be empty.
  if (!_uiTouchable && uiTouchable) uiTouchable(false);
  _listening = true;
  GlobalEventDispatcher::Instance().addEventListener(_event, this, [this](platform::Event&) {
    stopListening();
    if (uiTouchable) uiTouchable(true);
    reportFinished();
  });
  return true;
}

void WaitForEventTutorialStep::stopListening() {
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().removeEventListener(_event, this);
}

void WaitForEventTutorialStep::dispose() { stopListening(); }
