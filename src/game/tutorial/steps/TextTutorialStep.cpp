/*
 * Shows a speech bubble over a blurred background and finishes the step when the OK event arrives
 * on the global bus. execute registers the listener under this object; the event, dispose or the
 * destructor takes it off again through stopListening, which the _listening flag makes harmless to
 * repeat.
 */
#include "tutorial/steps/TextTutorialStep.h"

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "model/ModelJson.h"
#include "model/PlayerModel.h"
#include "tutorial/TutorialEvent.h"
#include "tutorial/view/MechanicSpeechView.h"
#include "ui/UIHooks.h"

TextTutorialStep::TextTutorialStep(const nlohmann::json& step)
    : TutorialStep(step),
      _loca(ModelJson::readText(step, "loca").value_or("")),
      _hAlign(ModelJson::readText(step, "halign").value_or("center")),
      _vAlign(ModelJson::readText(step, "valign").value_or("center")) {}

TextTutorialStep::~TextTutorialStep() { stopListening(); }

std::string TextTutorialStep::text(const std::string& key, bool withName) {
  if (!withName) return UILoca::text(key);
  ApplicationContext* app = ApplicationContext::Instance();
  // Without an application context or a player the name becomes an empty string, so the text still
  // resolves.
  const auto player = app ? app->playerModel() : nullptr;
  return UILoca::text(key, {{"name", player ? player->playername().value_or("") : ""}});
}

bool TextTutorialStep::execute(bool) {
  initBlurredBackground(BACKDROP_ALPHA);
  _bubble = MechanicSpeechView::show(text(_loca, true), _hAlign, _vAlign, true);
  _listening = true;
  GlobalEventDispatcher::Instance().addEventListener(TutorialEvent::BUTTON_OK, this, [this](platform::Event&) {
    // The listener goes first, so a second OK event cannot finish the step twice.
    stopListening();
    _bubble.reset();  // the bubble releases itself right after this event
    reportFinished();
  });
  return true;
}

void TextTutorialStep::stopListening() {
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().removeEventListener(TutorialEvent::BUTTON_OK, this);
}

void TextTutorialStep::dispose() {
  stopListening();
  // A tap has already emptied _bubble, so this closes the bubble only when the step ends before
  // one.
  if (_bubble) _bubble->dispose();
  _bubble.reset();
}
