/*
 * Keeps the back button's handler and visibility and the touch switch in static fields, and
 * forwards each change to the HUD or the layers when they exist. pressBackButton() and
 * interactable() ask the live object first and use the stored values only without one.
 */
#include "ui/stateui/StateHud.h"

#include "context/LayerContext.h"
#include "core/localisation/LocaProvider.h"
#include "ui/hud/PlayerHUD.h"

void StateHud::show() {
  if (LayerContext::Instance()) PlayerHUD::create();
}

void StateHud::initBackButton(std::function<void()> handler) {
  _handler = handler;
  _visible = true;
  if (PlayerHUD* hud = PlayerHUD::Instance()) {
    LocaProvider* loca = LocaProvider::Instance();
    // The button holds its own copy of the handler, so a later change of _handler does not reach
    // it. An empty handler is allowed and makes the press do nothing.
    hud->initBackButton(loca ? loca->getLocaWithArgs("button.back") : std::string("button.back"), [handler](KButton&) {
      if (handler) handler();
    });
  }
}

void StateHud::resetBackButton() {
  _handler = nullptr;
  _visible = true;
  if (PlayerHUD* hud = PlayerHUD::Instance()) hud->resetBackButton();
}

void StateHud::toggleBackButton(bool visible) {
  _visible = visible;
  if (PlayerHUD* hud = PlayerHUD::Instance()) hud->toggleBackButton(visible);
}

void StateHud::toggleInteractable(bool active) {
  _interactable = active;
  if (LayerContext* layers = LayerContext::Instance()) layers->toggleInteractable(active);
}

bool StateHud::interactable() {
  LayerContext* layers = LayerContext::Instance();
  return layers ? layers->isInteractable() : _interactable;
}

void StateHud::clearOverlay() {
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  auto& overlay = layers->layerOverlay();
  // Removing index 0 until the layer is empty skips no child as the indexes shift.
  while (overlay->numChildren() > 0) {
    auto child = overlay->getChildAt(0);
    overlay->removeChild(child, true);
  }
}

bool StateHud::pressBackButton() {
  if (PlayerHUD* hud = PlayerHUD::Instance()) return hud->pressBackButton();
  if (!_visible || !_handler) return false;
  std::function<void()> handler = _handler;  // the handler may set a new one
  handler();
  return true;
}

// Static fields outlive a single test, so they are put back to their initial values here.
void StateHud::resetForTests() {
  _handler = nullptr;
  _visible = false;
  _interactable = true;
}
