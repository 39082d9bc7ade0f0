/*
 * Keeps a registry of maker functions and builds gadgets by calling the one that fits. Items are
 * matched by subtype, while trigger orbs and resource buildings have one maker slot each. Makers
 * have to be registered before the first create call, otherwise that call logs the kind and
 * returns null. Separately, beginBuild runs the registered hooks in the order they were added.
 */
#include "factory/GadgetFactory.h"

#include <set>

#include "core/logging/Logger.h"

std::map<std::string, GadgetFactory::GadgetMaker>& GadgetFactory::makers() {
  // A function-local static is constructed on first use, so registering works whatever order the
  // program's static objects are initialised in.
  static std::map<std::string, GadgetMaker> m;
  return m;
}
GadgetFactory::PlacementMaker& GadgetFactory::triggerMaker() {
  static PlacementMaker m;
  return m;
}
GadgetFactory::PlacementMaker& GadgetFactory::buildingMaker() {
  static PlacementMaker m;
  return m;
}

void GadgetFactory::logMissing(const std::string& kind) {
  static std::set<std::string> told;
  // insert reports true only for a new kind. The set is not emptied by clearMakers, so a kind once
  // logged stays silent afterwards.
  if (told.insert(kind).second) Logger::Log("no gadget is built for kind '" + kind + "': placements skipped");
}

std::shared_ptr<ITrackGadget> GadgetFactory::createGadget(const std::shared_ptr<InventoryItem>& item, int index,
                                                          bool isShowRoom) {
  if (!item) return nullptr;
  const std::string kind = item->subType().value_or("");
  auto it = makers().find(kind);
  if (it == makers().end() || !it->second) {
    logMissing(kind);
    return nullptr;
  }
  return it->second(item, index, isShowRoom);
}

std::shared_ptr<ITrackGadget> GadgetFactory::createDestroyTrigger(int index, const Vec2& offset, bool isShowRoom) {
  if (!triggerMaker()) {
    logMissing("trigger orb");
    return nullptr;
  }
  return triggerMaker()(index, offset, isShowRoom);
}

std::shared_ptr<ITrackGadget> GadgetFactory::createResourceBuilding(int index, const Vec2& offset, bool isShowRoom) {
  if (!buildingMaker()) {
    logMissing("resource building");
    return nullptr;
  }
  return buildingMaker()(index, offset, isShowRoom);
}

// Judges by the subtype alone, so the answer does not depend on a maker being registered.
bool GadgetFactory::isModifierItem(const InventoryItem& item) {
  const std::string kind = item.subType().value_or("");
  return kind == "bridge" || kind == "looping" || kind == "ramp" || kind == "hide";
}

void GadgetFactory::registerGadget(const std::string& subType, GadgetMaker maker) {
  // A second registration for the same subtype replaces the first.
  makers()[subType] = std::move(maker);
}
void GadgetFactory::registerDestroyTrigger(PlacementMaker maker) { triggerMaker() = std::move(maker); }
void GadgetFactory::registerResourceBuilding(PlacementMaker maker) { buildingMaker() = std::move(maker); }
void GadgetFactory::clearMakers() {
  makers().clear();
  triggerMaker() = nullptr;
  buildingMaker() = nullptr;
  buildStartHooks().clear();
}

std::vector<std::function<void()>>& GadgetFactory::buildStartHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
// Hooks add up instead of replacing each other; only clearMakers removes them.
void GadgetFactory::registerBuildStart(std::function<void()> hook) { buildStartHooks().push_back(std::move(hook)); }
void GadgetFactory::beginBuild() {
  for (auto& hook : buildStartHooks())
    if (hook) hook();
}
