/*
 * Puts a yes and a no button on the tutorial layer, with a speech bubble if a text is configured.
 * A tap on either goes through choose(), which stores and applies the answer, and then onDone(),
 * which clears the view before it reports the end. dispose() clears the same things without
 * reporting.
 */
#include "tutorial/steps/AskForRotationSettingsStep.h"

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "model/ModelJson.h"
#include "model/PlayerModel.h"
#include "model/SettingsModel.h"
#include "tutorial/steps/TextTutorialStep.h"
#include "tutorial/view/MechanicSpeechView.h"
#include "ui/KButton.h"
#include "ui/UIHooks.h"

AskForRotationSettingsStep::AskForRotationSettingsStep(const nlohmann::json& step)
    : TutorialStep(step),
      _loca(ModelJson::readText(step, "loca").value_or("")),
      _hAlign(ModelJson::readText(step, "halign").value_or("center")),
      _vAlign(ModelJson::readText(step, "valign").value_or("top")) {}

AskForRotationSettingsStep::~AskForRotationSettingsStep() { release(); }

bool AskForRotationSettingsStep::execute(bool) {
  initBlurredBackground(BACKDROP_ALPHA);
  if (!_loca.empty()) _bubble = MechanicSpeechView::show(TextTutorialStep::text(_loca, false), _hAlign, _vAlign, false);
  _yes = std::make_shared<KButton>(UILoca::text("button.yes"), 0xFFFFFF, [this](KButton&) { choose(true); });
  _no = std::make_shared<KButton>(UILoca::text("button.no"), 0xFFFFFF, [this](KButton&) { choose(false); });
  _yes->setId(YES_ID);
  _no->setId(NO_ID);
  if (LayerContext* layers = LayerContext::Instance()) {
    layers->layerTutorial()->addElementWithDefaultPadding(_yes, "right", "center");
    layers->layerTutorial()->addElementWithDefaultPadding(_no, "left", "center");
  }
  return true;
}

void AskForRotationSettingsStep::choose(bool inverted) {
  ApplicationContext* app = ApplicationContext::Instance();
  // Without an application or settings nothing is stored, but onDone() still runs, so the question
  // can't hold up the sequence.
  const auto& settings = app ? app->settings() : nullptr;
  const auto player = app ? app->playerModel() : nullptr;
  if (settings) {
    settings->setInvertedRotation(inverted);
    // Saving needs a player id. Without one the answer is still set and applied, just not saved
    // here.
    if (player && player->id()) settings->save(*player->id());
    settings->applySettings();  // sets the race's rotation sense
  }
  onDone();
}

// Can run repeatedly, because each pointer is tested and then reset. It only detaches the buttons;
// onDone() and dispose() dispose them from their own copies.
void AskForRotationSettingsStep::release() {
  if (_bubble) _bubble->dispose();
  _bubble.reset();
  // Released after the tap's own handling: the buttons are on the stack.
  if (_yes) _yes->removeFromParent();
  if (_no) _no->removeFromParent();
  _yes.reset();
  _no.reset();
}

void AskForRotationSettingsStep::onDone() {
  // These copies keep both buttons alive after release() drops the step's references, so they can
  // be disposed once off the layer and last until reportFinished() has returned.
  auto keepYes = _yes, keepNo = _no;
  release();
  if (keepYes) keepYes->dispose();
  if (keepNo) keepNo->dispose();
  reportFinished();
}

// After onDone() the pointers are already null, so a later call finds nothing left to clear.
void AskForRotationSettingsStep::dispose() {
  auto keepYes = _yes, keepNo = _no;
  release();
  if (keepYes) keepYes->dispose();
  if (keepNo) keepNo->dispose();
}
