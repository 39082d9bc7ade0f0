// The track part catalogue ("getavailabletrackparts", or the generated parts
// file) and the track types ("getalltracktypes"), then the track data built
// from that catalogue and both construction passes a race runs on it, in a
// physics world. The input is the catalogue reply; its parts, in catalogue
// order, make the track (at most 40 of them).
#include "FuzzCatalogue.h"
#include "FuzzInput.h"
#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "core/utils/TrackData.h"
#include "displayextension/TrackMeshPools.h"
#include "model/TrackSegmentDefinition.h"
#include "serverapi/ReplyLimits.h"
#include "trackprocessor/TrackBuildEnvironment.h"
#include "trackprocessor/TrackConstruction.h"

namespace {

constexpr int POOL_SIZE = 200;  // meshes per surface type, as the race's pools hold
const char* const SURFACES[] = {"street", "grass", "dirt", "snow", "ice", "prem"};

SimpleUpdateCycle& world() {
  static SimpleUpdateCycle cycle;
  static const bool once = [] {
    PhysicsContext::init();
    UpdateCycleHook::set(&cycle);
    PhysicsContext::Instance()->setGravityStrength(10);
    const FuzzCatalogue& catalogue = FuzzCatalogue::instance();
    ModelCatalogue::setCurrent(&catalogue);
    TrackBuildEnvironment::availableItems = std::make_shared<ItemCollection>(FuzzCatalogue::seed("items.json"));
    for (const char* surface : SURFACES) {
      TrackMeshPools::Instance().createNewPool(
          surface, POOL_SIZE, [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
    }
    TrackBuildEnvironment::trackTypes = TrackSegmentDefinition::readList(FuzzCatalogue::seed("tracktypes.json"));
    return true;
  }();
  (void)once;
  return cycle;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SimpleUpdateCycle& cycle = world();
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply || !ReplyLimits::trackPartKinds(*reply).empty()) return 0;
  const BuildableTrackPart::Catalogue parts = BuildableTrackPart::readCatalogue(*reply);
  (void)TrackSegmentDefinition::readList(*reply);
  std::vector<std::string> ids;
  for (const auto& [id, part] : parts) {
    if (ids.size() < 40) ids.push_back(id);
  }
  TrackData track(6, ids, parts);
  (void)track.getGadgetCount();
  (void)track.getCarStartPosition();
  (void)track.getDistanceFromTrack({20, 5});
  (void)track.getYTrackPosition({20, 5});

  bool done = false;
  TrackConstruction construction(track, false, true);
  construction.start([&](const TrackConstruction::Segments&) { done = true; },
                     [&](const std::string&) { done = true; });
  for (int frame = 0; frame < 400 && !done; ++frame) cycle.runFrame();
  construction.dispose();
  PhysicsContext::Instance()->stopPhysics();
  return 0;
}
