/*
 * Listens on the race's bus for flips and airtime reports and passes their texts to the services'
 * info message callback, remembering the returned line for each kind.
 */
#include "controller/ActionTextController.h"

ActionTextController::ActionTextController(const RaceServices& services)
    : _services(services), _backflipBonus(services.text("backflip")), _frontflipBonus(services.text("frontflip")) {
  _listeners.listen(_services.bus, "backflip", [this](platform::Event&) { show("backflip", _backflipBonus); });
  _listeners.listen(_services.bus, "frontflip", [this](platform::Event&) { show("frontflip", _frontflipBonus); });
  _listeners.listen(_services.bus, "showairtime",
                    [this](platform::Event&) { show("airtime", _services.text("airtime")); });
}

void ActionTextController::show(const std::string& kind, const std::string& text) {
  if (!_services.showInfoMessage) return;
  auto it = _lines.find(kind);
  // The value returned last time is handed back to address the same line; -1 stands for a kind not
  // shown yet.
  _lines[kind] = _services.showInfoMessage(text, TEXT_COLOR, it == _lines.end() ? -1 : it->second);
}

void ActionTextController::dispose() {
  _listeners.clear();
  _backflipBonus.clear();
  _frontflipBonus.clear();
  _lines.clear();
}
