/*
 * Moves a panel to the tutorial layer and back again in two phases. execute() lifts it, blocks the
 * other UI touches and shows a bubble; the bubble's BUTTON_OK event only stops the listening and
 * reports the end. The panel stays lifted until finish() returns it and restores the touches.
 * dispose() calls finish() itself if that is still outstanding.
 */
#include "tutorial/steps/MarkAreaStep.h"

#include <nlohmann/json.hpp>

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "model/ModelJson.h"
#include "tutorial/TutorialEvent.h"
#include "tutorial/steps/TextTutorialStep.h"
#include "tutorial/view/MechanicSpeechView.h"
#include "ui/KPanel.h"

MarkAreaStep::MarkAreaStep(const nlohmann::json& step)
    : TutorialStep(step),
      _areaId(ModelJson::readText(step, "areaid").value_or("")),
      _loca(ModelJson::readText(step, "loca").value_or("")),
      _hAlign(ModelJson::readText(step, "halign").value_or("center")),
      _vAlign(ModelJson::readText(step, "valign").value_or("center")) {}

MarkAreaStep::~MarkAreaStep() { stopListening(); }

bool MarkAreaStep::execute(bool) {
  KPanel* panel = KPanel::getPanelById(_areaId);
  LayerContext* layers = LayerContext::Instance();
  // A skipped step leaves _moved false, so a later finish() only closes the backdrop and doesn't
  // touch the panel or the UI's touches.
  if (!panel || !panel->parent() || !layers) {
    Logger::LogWarning("tutorial: no panel \"" + _areaId + "\" on the screen; the step is skipped");
    reportFinished();
    return false;
  }
  _moved = true;
  initBlurredBackground(BACKDROP_ALPHA);
  setUITouchable(false);
  platform::DisplayObjectContainer* parent = panel->parent();
  _parent = std::static_pointer_cast<platform::DisplayObjectContainer>(parent->shared_from_this());
  _position = {panel->x(), panel->y()};
  // The position goes through global coordinates because the layer may have another origin than
  // the parent. A panel at (5, 5) in an unscaled parent at (200, 0) stands at (205, 5) globally,
  // which the layer then converts to its own coordinates.
  const platform::Point global = parent->localToGlobal(_position);
  const auto& layer = layers->layerTutorial();
  layer->addChild(panel->shared_from_this());
  const platform::Point local = layer->globalToLocal(global);
  panel->setPosition(local.x, local.y);
  logLifted("panel", _areaId, *panel);
  // Without a text nothing could end the step: it then ends on any tap.
  _bubble = MechanicSpeechView::show(_loca.empty() ? std::string() : TextTutorialStep::text(_loca, true), _hAlign,
                                     _vAlign, true);
  // Measured after the move, so the bubble avoids the place where the panel now stands.
  if (_bubble) _bubble->keepClearOf(panel->getBounds(nullptr));
  _listening = true;
  GlobalEventDispatcher::Instance().addEventListener(TutorialEvent::BUTTON_OK, this, [this](platform::Event&) {
    stopListening();
    _bubble.reset();  // it releases itself after this event
    reportFinished();
  });
  return true;
}

// The base call comes before the guard, so the backdrop closes even when no panel was lifted.
// Clearing _moved makes a second call skip the rest.
void MarkAreaStep::finish() {
  TutorialStep::finish();
  if (!_moved) return;
  _moved = false;
  setUITouchable(true);
  KPanel* panel = KPanel::getPanelById(_areaId);
  auto parent = _parent.lock();
  if (panel && parent) {
    // Added as the last child, so the panel returns above its former siblings and not at its old
    // depth.
    parent->addChild(panel->shared_from_this());
    panel->setPosition(_position.x, _position.y);
  } else if (panel) {
    // With its parent gone the panel has nowhere to return to, so it is just taken off the layer.
    panel->removeFromParent();
  }
  // Still set only if no tap came, since the tap's listener has otherwise reset it.
  if (_bubble) _bubble->dispose();
  _bubble.reset();
}

void MarkAreaStep::stopListening() {
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().removeEventListener(TutorialEvent::BUTTON_OK, this);
}

void MarkAreaStep::dispose() {
  stopListening();
  if (_moved) finish();
}
