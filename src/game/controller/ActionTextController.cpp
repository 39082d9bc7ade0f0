#include "controller/ActionTextController.h"

ActionTextController::ActionTextController(const RaceServices& services)
    : _services(services), _backflipBonus(services.text("backflip")), _frontflipBonus(services.text("frontflip")) {
  _listeners.listen(_services.bus, "backflip", [this](platform::Event&) { show(_backflipBonus); });
  _listeners.listen(_services.bus, "frontflip", [this](platform::Event&) { show(_frontflipBonus); });
  _listeners.listen(_services.bus, "showairtime", [this](platform::Event&) { show(_services.text("airtime")); });
}

void ActionTextController::show(const std::string& text) {
  if (_services.showInfoMessage) _services.showInfoMessage(text, TEXT_COLOR);
}

void ActionTextController::dispose() {
  _listeners.clear();
  _backflipBonus.clear();
  _frontflipBonus.clear();
}
