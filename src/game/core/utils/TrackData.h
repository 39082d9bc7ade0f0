#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/DetailVerts.h"
#include "core/utils/Vec2.h"
#include "model/BuildableTrackPart.h"
#include "model/GadgetData.h"
#include "model/ModelCatalogue.h"

class TrackGrid;

// The geometry of one race track (metres, y down): moved copies of its
// catalogue parts chained into one polyline, normalised so that the smallest x
// and y are 0, cut into detail segments of 7 vertices starting every
// segment-width (6) vertices. Complete when the constructor returns.
//
// Vertices are shared, not copied: the part copies own them, the detail
// segments and gadget list point into the copies. Index queries take detail
// segment indices counted along the whole track.
class TrackData {
 public:
  using PartLookup = std::function<std::shared_ptr<BuildableTrackPart>(const std::string&)>;

  // Ids the catalogue lacks are skipped.
  TrackData(double segmentWidth, const std::vector<std::string>& trackPartIds,
            const ModelCatalogue* catalogue = ModelCatalogue::current());
  TrackData(double segmentWidth, const std::vector<std::string>& trackPartIds,
            const BuildableTrackPart::Catalogue& catalogue);
  TrackData(double segmentWidth, const std::vector<std::string>& trackPartIds, const PartLookup& lookup);
  // No catalogue: an empty track.
  TrackData(double segmentWidth, const std::vector<std::string>& trackPartIds, std::nullptr_t)
      : TrackData(segmentWidth, trackPartIds, static_cast<const ModelCatalogue*>(nullptr)) {}
  ~TrackData();
  TrackData(const TrackData&) = delete;
  TrackData& operator=(const TrackData&) = delete;

  // Placements with that item id, or all placements without one.
  int getGadgetCount(const std::optional<std::string>& itemId = std::nullopt) const;
  // The first placement on that detail segment, or nullptr.
  GadgetData* getGadgetDataForIndex(int index) const;
  // Halfway along detail segment 0, 3 m above its last vertex.
  Vec2 getCarStartPosition() const;
  // The same on detail segment 1 (a won head start).
  Vec2 getCarHeadstartPosition() const;
  // The part copy's vertex at int(count / 2) of that slot, or nullptr out of range.
  Vec2* getCenterVertForSegmentIndex(int slot) const;
  // The first vertex of that detail segment (nullptr when it does not exist).
  Vec2* getVertForIndex(int index) const;
  // The 7 vertices of that detail segment (empty when it does not exist).
  const std::vector<Vec2*>& getDetailVertsForIndex(int index) const;
  // Distance to the nearest grid vertex; 15 when none is near.
  double getDistanceFromTrack(const Vec2& position) const;
  // y of the nearest grid vertex; 0 when none is near.
  double getYTrackPosition(const Vec2& position) const;
  // The same, but none when no vertex is near.
  std::optional<double> findYTrackPosition(const Vec2& position) const;
  // Mean track height in the grid column of x.
  double getAverageYTrackPositionForX(double x) const;
  // Midpoint of elements 3 and 4: anchor of gadgets, triggers and buildings.
  Vec2 getCenterPointForIndex(int index) const;
  // atan2(-dx, dy) of element 4 minus element 3, in [0, 2π); flat to the right is 3π/2.
  double getRotationForIndex(int index) const;
  int getIndexForX(double x) const;
  void setBounds();
  // The surface type key of that detail segment ("prem" on tier-4 parts, else by position).
  std::string getVertType(int index) const;
  // Seconds the parts add to a race's time limit.
  double getTimeForSegments() const;
  void dispose();

  const std::vector<DetailVerts>& detailVertSegments() const { return detailVertSegments_; }
  const std::vector<GadgetData*>& gadgetData() const { return gadgetData_; }
  const std::vector<std::unique_ptr<BuildableTrackPart>>& segments() const { return segments_; }
  const Vec2& min() const { return min_; }
  const Vec2& max() const { return max_; }
  double segmentWidth() const { return segmentWidth_; }
  int detailSegmentCount() const { return static_cast<int>(detailVertSegments_.size()); }

 private:
  void build(const std::vector<std::string>& ids, const PartLookup& lookup);
  const DetailVerts* segmentAt(int index) const;

  std::vector<std::unique_ptr<BuildableTrackPart>> segments_;
  std::vector<GadgetData*> gadgetData_;
  std::unique_ptr<TrackGrid> grid_;
  std::vector<DetailVerts> detailVertSegments_;
  Vec2 min_, max_;
  double segmentWidth_;
};
