#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/Vec2.h"
#include "factory/ITrackGadget.h"
#include "model/InventoryItem.h"

// Makes the gadget of a catalogue item by its subtype, and the trigger orbs
// and resource buildings of the parts. Kinds without a maker are logged and
// skipped, so a track still builds (without them) while gadgets are missing.
class GadgetFactory {
 public:
  using GadgetMaker = std::function<std::shared_ptr<ITrackGadget>(const std::shared_ptr<InventoryItem>& item, int index,
                                                                  bool isShowRoom)>;
  using PlacementMaker = std::function<std::shared_ptr<ITrackGadget>(int index, const Vec2& offset, bool isShowRoom)>;

  // Nullptr when the subtype has no maker (logged once per kind).
  static std::shared_ptr<ITrackGadget> createGadget(const std::shared_ptr<InventoryItem>& item, int index,
                                                    bool isShowRoom);
  static std::shared_ptr<ITrackGadget> createDestroyTrigger(int index, const Vec2& offset, bool isShowRoom);
  static std::shared_ptr<ITrackGadget> createResourceBuilding(int index, const Vec2& offset, bool isShowRoom);

  // Gadgets that change the track under them: "bridge", "looping" (replacing),
  // "ramp", "hide" (modifying).
  static bool isModifierItem(const InventoryItem& item);

  // Called by every new creation pass (the gravity gadget restarts its
  // sensor order here).
  static void beginBuild();
  static void registerBuildStart(std::function<void()> hook);

  static void registerGadget(const std::string& subType, GadgetMaker maker);
  static void registerDestroyTrigger(PlacementMaker maker);
  static void registerResourceBuilding(PlacementMaker maker);
  static void clearMakers();

 private:
  static std::map<std::string, GadgetMaker>& makers();
  static PlacementMaker& triggerMaker();
  static PlacementMaker& buildingMaker();
  static std::vector<std::function<void()>>& buildStartHooks();
  static void logMissing(const std::string& kind);
};
