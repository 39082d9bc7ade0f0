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
#include "trackprocessor/ITrackDataSource.h"
#include "trackprocessor/TrackBuildEnvironment.h"

// A track chained from catalogue parts the way the game's track geometry
// does it: parts placed end to end (next x = int(last x + 1), same y), moved
// so that the smallest x and y are 0, cut into detail segments of 7 vertices
// every 6, placements shifted by the lengths before them, surface types by
// position (tier-4 parts "prem").
class FixtureTrack : public ITrackDataSource {
 public:
  FixtureTrack(const BuildableTrackPart::Catalogue& catalogue, const std::vector<std::string>& ids) {
    int indexOffset = 0, xOffset = 0;
    double yOffset = 0;
    std::vector<Vec2> all;
    std::vector<int> tierOfVertex;
    for (const auto& id : ids) {
      auto it = catalogue.find(id);
      if (it == catalogue.end()) continue;
      yOffset -= it->second->verts().front().y;
      auto clone = it->second->getCloneWithVertOffset(indexOffset, xOffset, yOffset);
      const int len = clone->getLengthInIndex(6);
      for (int i = 0; i < len; ++i) tiers_.push_back(clone->tier());
      indexOffset += len;
      xOffset = static_cast<int>(clone->verts().back().x + 1);
      yOffset = clone->verts().back().y;
      for (const auto& g : clone->gadgets()) gadgets_.push_back(g);
      parts_.push_back({clone->triggerIndex(), clone->triggeroffset(), clone->orbIndex(), clone->orboffset()});
      for (const auto& v : clone->verts()) all.push_back(v);
    }
    Vec2 m{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (const auto& v : all) {
      m.x = std::min(m.x, v.x);
      m.y = std::min(m.y, v.y);
    }
    for (auto& v : all) v = {v.x - m.x, v.y - m.y};
    const int n = static_cast<int>(all.size() / 6.0 - 1);
    for (int i = 0; i < n; ++i) segments_.emplace_back(all.begin() + 6 * i, all.begin() + 6 * i + 7);
  }

  int detailSegmentCount() const override { return static_cast<int>(segments_.size()); }
  const std::vector<Vec2>& getDetailVertsForIndex(int index) const override { return segments_[index]; }
  std::string getVertType(int index) const override {
    if (index < static_cast<int>(tiers_.size()) && tiers_[index] == 4) return "prem";
    const double r = static_cast<double>(index) / detailSegmentCount();
    if (r <= 0.2) return "street";
    if (r <= 0.4) return "grass";
    if (r <= 0.6) return "dirt";
    if (r <= 0.8) return "snow";
    return "ice";
  }
  const GadgetData* getGadgetDataForIndex(int index) const override {
    for (const auto& g : gadgets_)
      if (g.indexPosition() == index) return &g;
    return nullptr;
  }
  std::vector<PartPlacement> partPlacements() const override { return parts_; }

  std::vector<PartPlacement> parts_;
  std::vector<GadgetData> gadgets_;

 private:
  std::vector<std::vector<Vec2>> segments_;
  std::vector<int> tiers_;
};

inline const BuildableTrackPart::Catalogue& generatedCatalogue() {
  static const BuildableTrackPart::Catalogue c = BuildableTrackPart::readCatalogue(DevTrackPartFactory::buildCatalogue());
  return c;
}

inline const std::vector<std::string>& surfaceTypes() {
  static const std::vector<std::string> t{"street", "grass", "dirt", "snow", "ice", "prem"};
  return t;
}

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
      TrackMeshPools::Instance().createNewPool(t, POOL_SIZE,
                                               [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
    }
  }
  void TearDown() override {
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
