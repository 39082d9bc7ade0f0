/*
 * Gathers race events from the bus into one shared styles record. Flips and destroyed resource
 * buildings raise counters, while airtimes, landings and collected items are added from the
 * event's data. Events whose data has no usable type are skipped without an entry. The flip event
 * names equal the constants in RotationController, so both have to change together.
 */
#include "controller/car/StylesController.h"

#include <cmath>
#include <optional>
#include <string>

#include "model/InventoryItem.h"
#include "model/physics/gadgets/GadgetCollectData.h"

namespace {
// The id of the collected item: the event carries the item (or its id).
std::optional<std::string> collectedItemId(const std::any& data) {
  // any_cast matches the exact type only, so each form a sender may use needs its own line. A null
  // pointer falls through to the end and gives no id.
  if (const auto* id = std::any_cast<std::string>(&data)) return *id;
  if (const auto* sp = std::any_cast<std::shared_ptr<InventoryItem>>(&data); sp && *sp) return (*sp)->id();
  if (const auto* cp = std::any_cast<const InventoryItem*>(&data); cp && *cp) return (*cp)->id();
  if (const auto* gp = std::any_cast<std::shared_ptr<GadgetCollectData>>(&data); gp && *gp && (*gp)->item)
    return (*gp)->item->id();
  return std::nullopt;
}

std::optional<double> number(const std::any& data) {
  // The double is tried first and integers are widened, so a sender may raise either 2 or 2.0.
  if (const auto* d = std::any_cast<double>(&data)) return *d;
  if (const auto* i = std::any_cast<int>(&data)) return *i;
  if (const auto* i = std::any_cast<int32_t>(&data)) return *i;
  return std::nullopt;
}
}  // namespace

StylesController::StylesController(const RaceServices& services) : _styles(std::make_shared<StylesModel>()) {
  IRaceBus* bus = services.bus;
  _listeners.listen(bus, "frontflip", [this](platform::Event&) { _styles->setFrontflips(_styles->frontflips() + 1); });
  _listeners.listen(bus, "backflip", [this](platform::Event&) { _styles->setBackflips(_styles->backflips() + 1); });
  _listeners.listen(bus, "addairtime", [this](platform::Event& e) {
    if (auto s = number(e.data)) _styles->airtimes().push_back(*s);
  });
  _listeners.listen(bus, "addlanding", [this](platform::Event& e) {
    // The cast drops the fraction: 2.9 is stored as 2.
    if (auto v = number(e.data)) _styles->landings().push_back(static_cast<int32_t>(*v));
  });
  _listeners.listen(bus, "gadgetcollected", [this](platform::Event& e) {
    if (auto id = collectedItemId(e.data)) _styles->addCollected(*id);
  });
  _listeners.listen(bus, "resbuild_dest",
                    [this](platform::Event&) { _styles->setResourceBuildings(_styles->resourceBuildings() + 1); });
}

void StylesController::dispose() {
  _listeners.clear();
  // The record is shared, so holders of styles() see it disposed too; read it before this call.
  if (_styles) _styles->dispose();
}
