#include "ui/stateui/StateHud.h"

#include "core/logging/Logger.h"

void StateHud::show() {
  _shown = true;
  if (_backend.show) _backend.show();
}

void StateHud::initBackButton(std::function<void()> handler) {
  _handler = handler;
  _visible = true;
  if (_backend.initBackButton) _backend.initBackButton(std::move(handler));
}

void StateHud::resetBackButton() {
  _handler = nullptr;
  _visible = true;
  if (_backend.resetBackButton) _backend.resetBackButton();
}

void StateHud::toggleBackButton(bool visible) {
  _visible = visible;
  if (_backend.toggleBackButton) _backend.toggleBackButton(visible);
}

void StateHud::toggleInteractable(bool active) {
  _interactable = active;
  if (_backend.toggleInteractable) _backend.toggleInteractable(active);
}

void StateHud::clearOverlay() {
  if (_backend.clearOverlay) _backend.clearOverlay();
}

void StateHud::pressBackButton() {
  if (!_visible || !_handler) return;
  std::function<void()> handler = _handler;  // the handler may set a new one
  handler();
}
