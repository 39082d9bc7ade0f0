/*
 * Keeps the race's timed items in a map by id and derives two things from it: the list that
 * readers see and the modifier map. Activation and expiry both go through rebuild and then raise
 * MOD_UPDATE, so listeners find the new modifiers already in place. update counts the durations
 * down.
 */
#include "controller/ActiveGadgetsController.h"

#include "core/logging/Logger.h"

ActiveGadgetsController::ActiveGadgetsController(const RaceServices& services) : _services(services) {
  _listeners.listen(_services.bus, ACTIVATE, [this](platform::Event& e) {
    if (const auto* item = std::any_cast<ActiveItem>(&e.data)) {
      activate(*item);
    } else if (const auto* sp = std::any_cast<std::shared_ptr<InventoryItem>>(&e.data); sp && *sp) {
      activate(ActiveItem::from(**sp));
    } else if (const auto* cp = std::any_cast<const InventoryItem*>(&e.data); cp && *cp) {
      activate(ActiveItem::from(**cp));
    } else if (const auto* p = std::any_cast<InventoryItem*>(&e.data); p && *p) {
      activate(ActiveItem::from(**p));
    }
  });
}

ActiveGadgetsController::~ActiveGadgetsController() = default;

void ActiveGadgetsController::activate(const ActiveItem& item) {
  // Written as a negation so that a NaN duration is turned away too.
  if (!(item.duration > 0.0)) return;
  auto it = _activeItems.find(item.id());
  if (it != _activeItems.end()) {
    it->second.duration += item.duration;
  } else {
    _activeItems.emplace(item.id(), item);
  }
  rebuild();
  _services.raise(MOD_UPDATE, this);
}

void ActiveGadgetsController::rebuild() {
  _values.clear();
  std::vector<ModifierSource> sources;
  for (const auto& [id, item] : _activeItems) {
    _values.push_back(item);
    sources.push_back(item.source);
  }
  _modifierMap.updateMap(sources);
}

void ActiveGadgetsController::update(double timedelta) {
  // The ids are copied first because rebuild replaces _values while the loop below is running.
  std::vector<std::string> ids;
  for (const auto& v : _values) ids.push_back(v.id());
  for (const auto& id : ids) {
    auto it = _activeItems.find(id);
    if (it == _activeItems.end()) continue;
    // The test precedes the subtraction, so an item goes one update after falling below zero: 0.03
    // s at steps of 0.02 passes 0.01 and -0.01, and the third update removes it.
    if (it->second.duration < 0.0) {
      _activeItems.erase(it);
      rebuild();
      _services.raise(MOD_UPDATE, this);
    } else {
      it->second.duration -= timedelta;
    }
  }
  // The listed copies show the remaining time too (the HUD reads them).
  for (auto& v : _values) {
    auto it = _activeItems.find(v.id());
    if (it != _activeItems.end()) v.duration = it->second.duration;
  }
}

void ActiveGadgetsController::dispose() {
  _listeners.clear();
  _activeItems.clear();
  _values.clear();
  _modifierMap.dispose();
}
