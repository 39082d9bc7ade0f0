/*
 * Shows a server error on a panel of 80 percent of the window. The panel is filled from its edges:
 * button, headline and optional hint are placed first, and the description gets the height they
 * leave. OK does not close the screen itself but asks the state machine for the switch.
 */
#include "ui/stateui/ServerErrorUI.h"

#include "context/LayerContext.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

ServerErrorUI::ServerErrorUI(const std::optional<ServerError>& error)
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  const double pw = 0.8 * LayerContext::WINDOW_WIDTH, ph = 0.8 * LayerContext::WINDOW_HEIGHT;
  _panel = BackgroundHelper::create9ScaleUIBackgroundPanel(pw, ph);
  addElement(_panel, "center", "center");

  _ok = std::make_shared<KButton>(UILoca::text("button.ok"), 0xFFFFFF, [](KButton&) {
    StateMachineDispatcher::Instance().sendSwitchStateRequest(AFTER_SERVER_ERROR);
  });
  _ok->setId(OK_ID);
  _panel->addElement(_ok, "center", "bottom", 0, -LayerContext::LAYOUT_PADDING);
  const double buttonHeight = _ok->height();

  _headline = TextfieldFactory::getBigHeadlineTexfield(0.9 * pw, 0.25 * ph);
  _headline->setText(UILoca::text("error.title"));
  _panel->addElement(_headline, "center", "top");

  double hintHeight = 0;
  if (error) {
    _devHint = TextfieldFactory::getSmallTexfield(0.9 * pw, 0.25 * ph);
    _devHint->setText(UILoca::text("error.devhint", {{"error", error->getAsTFString()}}));
    _panel->addElement(_devHint, "center", "bottom", 0, -buttonHeight);
    hintHeight = _devHint->height();
  }

  // With a panel of 432, a headline of 108, a button of 50 and no hint, 274 are left. If the parts
  // need more than the panel has, the next line falls back to a height of 1 rather than pass zero
  // or a negative one.
  const double descriptionHeight = ph - _headline->height() - buttonHeight - hintHeight;
  _description = TextfieldFactory::getNormalTexfield(0.9 * pw, descriptionHeight > 1 ? descriptionHeight : 1);
  _description->setText(UILoca::text("error.description"));
  _panel->addElementNextToElement(_description, *_headline, "center", "bottom");
}

std::shared_ptr<ServerErrorUI> ServerErrorUI::create(const std::optional<ServerError>& error) {
  // The error passed in is ignored while a screen stands, so the first error remains the one
  // shown.
  if (_instance) return _instance;
  _instance = std::make_shared<ServerErrorUI>(error);
  if (auto* layers = LayerContext::Instance()) layers->layerTutorial()->addChild(_instance);
  return _instance;
}

void ServerErrorUI::close() {
  if (!_instance) return;
  auto screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}
