/*
 * Runs a rotation try-out in the lower part of the window, with a bubble if a text is configured.
 * The try-out calls onDone() when it is through, which clears the view and reports the end. Both
 * onDone() and dispose() are virtual, so a subclass can undo its own changes before the shared
 * release().
 */
#include "tutorial/steps/RotationTutorialStep.h"

#include <nlohmann/json.hpp>

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "model/ModelJson.h"
#include "tutorial/steps/TextTutorialStep.h"
#include "tutorial/view/MechanicSpeechView.h"
#include "tutorial/view/RotationTryOut.h"

RotationTutorialStep::RotationTutorialStep(const nlohmann::json& step)
    : TutorialStep(step),
      _loca(ModelJson::readText(step, "loca").value_or("")),
      _hAlign(ModelJson::readText(step, "halign").value_or("center")),
      _vAlign(ModelJson::readText(step, "valign").value_or("top")) {}

RotationTutorialStep::~RotationTutorialStep() { release(); }

bool RotationTutorialStep::canRun() { return LayerContext::Instance() && RotationTryOut::raceInput(); }

bool RotationTutorialStep::execute(bool) {
  LayerContext* layers = LayerContext::Instance();
  // Nothing has been built yet, so the skip needs no cleanup.
  if (!canRun()) {
    Logger::LogWarning("tutorial: a rotation try-out needs a running race; the step is skipped");
    reportFinished();
    return false;
  }
  initBlurredBackground(BACKDROP_ALPHA);
  if (!_loca.empty()) _bubble = MechanicSpeechView::show(TextTutorialStep::text(_loca, false), _hAlign, _vAlign, false);
  const double w = 0.5 * LayerContext::WINDOW_WIDTH, h = 0.5 * LayerContext::WINDOW_HEIGHT;
  // The callback goes through the virtual onDone(), so a subclass's override runs first.
  _tryOut = std::make_shared<RotationTryOut>(w, h, [this] { onDone(); });
  // Centred across, with the padding left free below. In a window 600 high with a padding of 10, h
  // is 300 and y is 290.
  _tryOut->setPosition(static_cast<float>(0.5 * (LayerContext::WINDOW_WIDTH - w)),
                       static_cast<float>(LayerContext::WINDOW_HEIGHT - h - LayerContext::LAYOUT_PADDING));
  layers->layerTutorial()->addChild(_tryOut);
  return true;
}

void RotationTutorialStep::release() {
  if (_bubble) _bubble->dispose();
  _bubble.reset();
  if (_tryOut) _tryOut->dispose();
  _tryOut.reset();
}

void RotationTutorialStep::onDone() {
  // release() drops the step's reference, so without this copy the try-out could be destroyed
  // while its own code is calling here.
  auto keep = _tryOut;  // the try-out's tick is still on the stack
  release();
  reportFinished();
}

void RotationTutorialStep::dispose() { release(); }
