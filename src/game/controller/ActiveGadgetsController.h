#pragma once
#include "core/IUpdateable.h"
#include <map>
#include <string>
#include <vector>

#include "controller/ActiveItem.h"
#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"
#include "model/car/CarModifierMap.h"

// The items active in the current race: activated by "sagcoll", run down by
// the step, and announced with "magcupdate" (data: this controller) whenever
// the set changes, so the engine and the tires read their modified values.
class ActiveGadgetsController : public IUpdateable {
 public:
  static constexpr const char* MOD_UPDATE = "magcupdate";
  static constexpr const char* ACTIVATE = "sagcoll";

  explicit ActiveGadgetsController(const RaceServices& services);
  ~ActiveGadgetsController();

  // Activates an item (what "sagcoll" does): an item without a positive
  // duration is ignored; an active one is extended.
  void activate(const ActiveItem& item);
  void update(double timedelta) override;
  void dispose();

  const CarModifierMap& modifierMap() const { return _modifierMap; }
  const std::vector<ActiveItem>& values() const { return _values; }

 private:
  void rebuild();

  RaceServices _services;
  RaceListeners _listeners;
  std::map<std::string, ActiveItem> _activeItems;
  std::vector<ActiveItem> _values;
  CarModifierMap _modifierMap;
};
