/*
 * Borrows a button from its place in the UI until it is pressed. execute() notes its parent and
 * position, moves it to the tutorial layer, blocks the other UI touches and listens on the global
 * bus. onPressed() undoes all this and then reports the end, while dispose() undoes it silently.
 * The flags _listening and _lifted make each undo happen once, whichever path comes first.
 */
#include "tutorial/steps/ButtonTutorialStep.h"

#include <nlohmann/json.hpp>

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "model/ModelJson.h"
#include "tutorial/steps/TextTutorialStep.h"
#include "tutorial/view/MechanicSpeechView.h"
#include "ui/KButton.h"

ButtonTutorialStep::ButtonTutorialStep(const nlohmann::json& step)
    : TutorialStep(step),
      _buttonId(ModelJson::readText(step, "buttonid").value_or("")),
      _loca(ModelJson::readText(step, "loca").value_or("")),
      _hAlign(ModelJson::readText(step, "halign").value_or("center")),
      _vAlign(ModelJson::readText(step, "valign").value_or("center")) {}

// The bus listener captures this, so it must be removed before the step is gone.
ButtonTutorialStep::~ButtonTutorialStep() { stopListening(); }

bool ButtonTutorialStep::execute(bool) {
  KButton* button = KButton::getButtonById(_buttonId);
  LayerContext* layers = LayerContext::Instance();
  // Checked before anything is changed, so a skipped step has nothing to undo. The finish callback
  // has already run by the time false is returned.
  if (!button || !button->isEnabled() || !button->parent() || !layers) {
    Logger::LogWarning("tutorial: no enabled button \"" + _buttonId + "\" on the screen; the step is skipped");
    reportFinished();
    return false;
  }
  initBlurredBackground(BACKDROP_ALPHA);
  setUITouchable(false);
  button->enableBlinkAnimation();
  platform::DisplayObjectContainer* parent = button->parent();
  _parent = std::static_pointer_cast<platform::DisplayObjectContainer>(parent->shared_from_this());
  _position = {button->x(), button->y()};
  // Converted while the old parent's coordinates still apply, so the button doesn't jump on the
  // screen. For example, a button at (10, 20) in an unscaled parent at (100, 50) is at (110, 70)
  // globally, and gets that position on an unscaled layer at the origin.
  const platform::Point global = parent->localToGlobal(_position);
  // Holds a reference during the move, so that leaving the old parent can't free the button.
  auto keep = button->shared_from_this();
  const auto& layer = layers->layerTutorial();
  layer->addChild(keep);
  const platform::Point local = layer->globalToLocal(global);
  button->setPosition(local.x, local.y);
  _lifted = true;
  logLifted("button", _buttonId, button->face() ? *button->face() : *button);
  if (!_loca.empty()) {
    _bubble = MechanicSpeechView::show(TextTutorialStep::text(_loca, true), _hAlign, _vAlign, false);
    // The player must see what the bubble asks to tap.
    if (_bubble) {
      _bubble->keepClearOf(button->getBounds(nullptr));
      logBubble(_buttonId, *_bubble->inner());
    }
  }
  _listening = true;
  // The button's id doubles as the name of the event awaited here.
  GlobalEventDispatcher::Instance().addEventListener(_buttonId, this, [this](platform::Event&) { onPressed(); });
  return true;
}

// The report comes last because its callback may start another step, which must find the button
// back in place and the UI touchable.
void ButtonTutorialStep::onPressed() {
  stopListening();
  setUITouchable(true);
  putBack();
  if (_bubble) _bubble->dispose();
  _bubble.reset();
  reportFinished();
}

void ButtonTutorialStep::putBack() {
  if (!_lifted) return;
  _lifted = false;
  // Looked up again by id, since the step keeps no pointer to the button and it may have gone in
  // the meantime.
  KButton* button = KButton::getButtonById(_buttonId);
  if (!button) return;
  button->disableBlinkAnimation();
  // The parent is held weakly, so the step doesn't prolong its life. If it is gone, the button is
  // taken off the tutorial layer instead of being left there.
  auto parent = _parent.lock();
  if (!parent) {
    button->removeFromParent();
    return;
  }
  parent->addChild(button->shared_from_this());  // on top of its former siblings
  button->setPosition(_position.x, _position.y);
}

void ButtonTutorialStep::stopListening() {
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().removeEventListener(_buttonId, this);
}

void ButtonTutorialStep::dispose() {
  stopListening();
  // Must be tested before putBack(), which clears the flag.
  if (_lifted) setUITouchable(true);
  putBack();
  if (_bubble) _bubble->dispose();
  _bubble.reset();
}
