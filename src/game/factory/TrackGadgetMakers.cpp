/*
 * Connects the concrete gadget classes to GadgetFactory, which itself knows only the ITrackGadget
 * interface. registerAll fills the subtype registry, sets the two placement makers and adds a
 * build-start hook. It has to run before the first track is built, since the factory skips kinds
 * that have no maker.
 */
#include "factory/TrackGadgetMakers.h"

#include "factory/GadgetFactory.h"
#include "model/physics/gadgets/AccelerationGadget.h"
#include "model/physics/gadgets/BridgeGadget.h"
#include "model/physics/gadgets/CoinsGadget.h"
#include "model/physics/gadgets/GravityGadget.h"
#include "model/physics/gadgets/HideGadget.h"
#include "model/physics/gadgets/JumpRampGadget.h"
#include "model/physics/gadgets/LoopingGadget.h"
#include "model/physics/gadgets/WallGadget.h"
#include "model/physics/resource/ResourceTrackBuilding.h"
#include "view/racetrack/DestroyTrigger.h"

namespace {
// Yields a maker for one gadget class. T must derive from ITrackGadget and have a constructor
// taking item, index and show-room flag; each call creates a new object.
template <typename T>
GadgetFactory::GadgetMaker maker() {
  return [](const std::shared_ptr<InventoryItem>& item, int index, bool isShowRoom) -> std::shared_ptr<ITrackGadget> {
    return std::make_shared<T>(item, index, isShowRoom);
  };
}
}  // namespace

void TrackGadgetMakers::registerAll() {
  GadgetFactory::registerGadget("coin", maker<CoinsGadget>());
  // Keys are compared letter by letter with the item's subtype, so this spelling has to equal the
  // one in the item data.
  GadgetFactory::registerGadget("accelleration", maker<AccelerationGadget>());
  GadgetFactory::registerGadget("bridge", maker<BridgeGadget>());
  GadgetFactory::registerGadget("ramp", maker<JumpRampGadget>());
  GadgetFactory::registerGadget("hide", maker<HideGadget>());
  GadgetFactory::registerGadget("looping", maker<LoopingGadget>());
  GadgetFactory::registerGadget("gravity", maker<GravityGadget>());
  GadgetFactory::registerGadget("wall", maker<WallGadget>());
  GadgetFactory::registerDestroyTrigger(
      [](int index, const Vec2& offset, bool isShowRoom) -> std::shared_ptr<ITrackGadget> {
        return std::make_shared<DestroyTrigger>(index, offset, isShowRoom);
      });
  GadgetFactory::registerResourceBuilding(
      [](int index, const Vec2& offset, bool isShowRoom) -> std::shared_ptr<ITrackGadget> {
        return std::make_shared<ResourceTrackBuilding>(index, offset, isShowRoom);
      });
  // Hooks are appended, so a repeated registerAll without clearMakers in between makes the reset
  // run twice per build.
  GadgetFactory::registerBuildStart(&GravityGadget::resetSensorSequence);
}
