/*
 * Gives the track tests a physics world together with the global data a build reads: items,
 * segment types, mesh pools and gadget makers. SetUp fills these shared registries and TearDown
 * empties them, so a test starts from the same state whatever ran before it. The free functions
 * supply the catalogue, the surface names and their frictions.
 */
#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "displayextension/TrackMeshPools.h"
#include "factory/DevTrackPartFactory.h"
#include "factory/GadgetFactory.h"
#include "model/BuildableTrackPart.h"
#include "model/ItemCollection.h"
#include "model/TrackSegmentDefinition.h"
#include "core/utils/TrackData.h"
#include "trackprocessor/TrackBuildEnvironment.h"

// Built at the first call and then shared by the tests of the process; being const, it must be
// copied before a part is changed.
inline const BuildableTrackPart::Catalogue& generatedCatalogue() {
  static const BuildableTrackPart::Catalogue c =
      BuildableTrackPart::readCatalogue(DevTrackPartFactory::buildCatalogue());
  return c;
}

// The order matters, since frictionOf() derives its value from the position.
inline const std::vector<std::string>& surfaceTypes() {
  static const std::vector<std::string> t{"street", "grass", "dirt", "snow", "ice", "prem"};
  return t;
}

// Position times 0.25 plus 0.5: street gives 0.5, dirt 1.0, prem 1.75. An unknown type gives -1,
// which no listed type can have.
inline double frictionOf(const std::string& type) {
  for (size_t i = 0; i < surfaceTypes().size(); ++i)
    if (surfaceTypes()[i] == type) return 0.5 + 0.25 * static_cast<double>(i);
  return -1;
}

// A world, the generated catalogue, the items it places, the segment types
// with distinct frictions and a mesh pool per surface type.
class TrackFixture : public PhysicsFixture {
 protected:
  static constexpr int POOL_SIZE = 200;

  void SetUp() override {
    PhysicsFixture::SetUp();
    GadgetFactory::clearMakers();
    // The json alias stands at the end of the class; member bodies may use it because they see the
    // complete class.
    json items = json::array();
    auto item = [&](const char* id, const char* subtype) {
      items.push_back({{"tid", id}, {"itype", "gadget"}, {"subtype", subtype}, {"value", 1}});
    };
    item("gadgetcoinssmall", "coin");
    item("gadgetcoinsmedium", "coin");
    item("gadgetaccellerationsmall", "accelleration");
    item("gadgetaccellerationmedium", "accelleration");
    item("gadgetaccellerationlarge", "accelleration");
    item("gravitymodifier", "gravity");
    item("hidemodifier", "hide");
    item("bridgemodifier", "bridge");
    item("loopingmodifier", "looping");
    item("wall", "wall");
    TrackBuildEnvironment::availableItems = std::make_shared<ItemCollection>(items);
    TrackBuildEnvironment::trackTypes.clear();
    for (const auto& t : surfaceTypes()) {
      TrackBuildEnvironment::trackTypes.push_back(
          std::make_shared<TrackSegmentDefinition>(json{{"type", t}, {"friction", frictionOf(t)}}));
      TrackMeshPools::Instance().createNewPool(
          t, POOL_SIZE, [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
    }
  }
  void TearDown() override {
    // Emptied before the base class takes down what its own SetUp made, the reverse of the order
    // of setting up.
    TrackMeshPools::Instance().clear();
    TrackBuildEnvironment::availableItems.reset();
    TrackBuildEnvironment::trackTypes.clear();
    GadgetFactory::clearMakers();
    PhysicsFixture::TearDown();
  }
  static int freeMeshes() {
    int n = 0;
    for (const auto& t : surfaceTypes()) n += TrackMeshPools::Instance().freeCount(t);
    return n;
  }
  using json = nlohmann::json;
};
