/*
 * Joins the track parts named by a list of ids into one line of vertices, shifts it to start at 0
 * in x and y, and cuts it into overlapping detail segments. Every constructor ends in build, which
 * finishes with the bounds and the grid that answers nearest vertex queries. Detail segments and
 * the gadget list point into the cloned parts, so these must stay alive and their vertex and
 * gadget lists must not grow. Part slots and detail segment indices are separate numberings.
 */
#include "core/utils/TrackData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "factory/RaceTrackTextureFactory.h"
#include "helper/TrackGrid.h"

namespace {
constexpr double START_HEIGHT = 3;        // metres above the segment's last vertex
constexpr double NO_TRACK_DISTANCE = 15;  // metres, when no vertex is near
constexpr int SEGMENT_VERTS = 7;
}  // namespace

TrackData::TrackData(double segmentWidth, const std::vector<std::string>& ids, const ModelCatalogue* catalogue)
    : segmentWidth_(segmentWidth) {
  // Without a catalogue each id counts as unknown, and build skips unknown ids, so the track ends
  // up empty.
  build(ids, [catalogue](const std::string& id) { return catalogue ? catalogue->getBuildableTrackPart(id) : nullptr; });
}

TrackData::TrackData(double segmentWidth, const std::vector<std::string>& ids,
                     const BuildableTrackPart::Catalogue& catalogue)
    : segmentWidth_(segmentWidth) {
  build(ids, [&catalogue](const std::string& id) -> std::shared_ptr<BuildableTrackPart> {
    auto it = catalogue.find(id);
    return it == catalogue.end() ? nullptr : it->second;
  });
}

TrackData::TrackData(double segmentWidth, const std::vector<std::string>& ids, const PartLookup& lookup)
    : segmentWidth_(segmentWidth) {
  build(ids, lookup);
}

TrackData::~TrackData() = default;

void TrackData::build(const std::vector<std::string>& ids, const PartLookup& lookup) {
  // Chain the parts: each starts at the next whole x after the previous part's
  // end and exactly at its height.
  int32_t indexOffset = 0;
  int32_t xOffset = 0;
  double yOffset = 0;
  for (const auto& id : ids) {
    auto part = lookup ? lookup(id) : nullptr;
    if (!part) continue;
    // Cancels the part's own starting height: after an end at y = 12, a part whose first vertex
    // has y = 4 gets the offset 8 and starts at 12.
    if (!part->verts().empty()) yOffset -= part->verts().front().y;
    auto clone = part->getCloneWithVertOffset(indexOffset, xOffset, yOffset);
    // Counted in detail segments, not vertices; getVertType adds up the same lengths to find a
    // part again.
    indexOffset += clone->getLengthInIndex(segmentWidth_);
    if (!clone->verts().empty()) {
      const Vec2& last = clone->verts().back();
      // An end at 59.4 gives 60, and an end at exactly 60 gives 61, so the next part's offset is
      // past the last vertex.
      double nextX = std::trunc(last.x + 1);
      // The clamp keeps the cast within int32_t, and an infinite or NaN end leaves the offset as
      // it was.
      xOffset = std::isfinite(nextX) ? static_cast<int32_t>(std::clamp(nextX, -2e9, 2e9)) : xOffset;
      yOffset = last.y;
    }
    segments_.push_back(std::move(clone));
    for (auto& g : segments_.back()->gadgets()) gadgetData_.push_back(&g);
  }

  // Normalise in place: smallest x and smallest y become 0.
  std::vector<Vec2*> all;
  // One list over all parts in order, so a detail segment can run across the joint between two
  // parts. It holds pointers, so the shift below changes the parts' own vertices.
  for (auto& s : segments_)
    for (auto& v : s->verts()) all.push_back(&v);
  if (!all.empty()) {
    double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
    for (const Vec2* v : all) {
      minX = std::min(minX, v->x);
      minY = std::min(minY, v->y);
    }
    for (Vec2* v : all) {
      v->x -= minX;
      v->y -= minY;
    }
  }

  // Slice: int(N / width - 1) segments of 7 vertices, overlapping by one.
  const int width = static_cast<int>(segmentWidth_);
  // With 60 vertices and a width of 6 this gives 60 / 6 - 1 = 9 segments starting at 0, 6, up to
  // 48; the last ends at vertex 54, and 55 to 59 belong to none. Fewer than two widths of vertices
  // give no segment.
  double countReal = width > 0 ? std::trunc(static_cast<double>(all.size()) / segmentWidth_ - 1) : 0;
  int count = countReal > 0 ? static_cast<int>(countReal) : 0;
  detailVertSegments_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    size_t start = static_cast<size_t>(i) * static_cast<size_t>(width);
    // Matters for small widths: width 2 with 20 vertices gives a count of 9, but the start at 14
    // would need 21 vertices, so 7 segments are made.
    if (start + SEGMENT_VERTS > all.size()) break;
    DetailVerts dv;
    dv.detailVerts.assign(all.begin() + static_cast<std::ptrdiff_t>(start),
                          all.begin() + static_cast<std::ptrdiff_t>(start + SEGMENT_VERTS));
    dv.first = dv.detailVerts.front();
    dv.last = dv.detailVerts.back();
    detailVertSegments_.push_back(std::move(dv));
  }

  setBounds();
  grid_ = std::make_unique<TrackGrid>(min_, max_, detailVertSegments_);
}

// Covers only vertices that lie in a detail segment, so the leftover ones at the end of the track
// can be outside the bounds.
void TrackData::setBounds() {
  if (detailVertSegments_.empty()) {
    // A track without detail segments (never built by the game) gets empty bounds.
    min_ = Vec2{0, 0};
    max_ = Vec2{0, 0};
    return;
  }
  min_ = Vec2{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  // lowest() is the most negative double; min() would be the smallest positive one and would hide
  // negative maxima.
  max_ = Vec2{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  for (const auto& s : detailVertSegments_) {
    for (const Vec2* v : s.detailVerts) {
      min_.x = std::min(min_.x, v->x);
      min_.y = std::min(min_.y, v->y);
      max_.x = std::max(max_.x, v->x);
      max_.y = std::max(max_.y, v->y);
    }
  }
}

// The range check behind the getters that take a detail segment index. They turn null into a
// fallback of their own, so an index past either end is allowed.
const DetailVerts* TrackData::segmentAt(int index) const {
  if (index < 0 || index >= static_cast<int>(detailVertSegments_.size())) return nullptr;
  return &detailVertSegments_[static_cast<size_t>(index)];
}

int TrackData::getGadgetCount(const std::optional<std::string>& itemId) const {
  if (!itemId) return static_cast<int>(gadgetData_.size());
  return static_cast<int>(
      std::count_if(gadgetData_.begin(), gadgetData_.end(), [&](const GadgetData* g) { return g->id() == itemId; }));
}

GadgetData* TrackData::getGadgetDataForIndex(int index) const {
  for (GadgetData* g : gadgetData_)
    if (g->indexPosition() == index) return g;
  return nullptr;
}

static Vec2 startOn(const DetailVerts* s) {
  if (s == nullptr) return Vec2{0, -START_HEIGHT};
  // Midway in x between the segment's ends, and above its last vertex because y grows downwards: x
  // from 0 to 30 and a last y of 20 give (15, 17).
  return Vec2{s->first->x + (s->last->x - s->first->x) * 0.5, s->last->y - START_HEIGHT};
}

Vec2 TrackData::getCarStartPosition() const { return startOn(segmentAt(0)); }
Vec2 TrackData::getCarHeadstartPosition() const { return startOn(segmentAt(1)); }

// The slot counts parts, not detail segments. Of 7 vertices it picks index 3, of 8 index 4. The
// pointer leads into the live track, so writing through it also moves the vertex seen by the
// detail segments.
Vec2* TrackData::getCenterVertForSegmentIndex(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(segments_.size())) return nullptr;
  auto& verts = segments_[static_cast<size_t>(slot)]->verts();
  if (verts.empty()) return nullptr;
  return &verts[verts.size() / 2];
}

Vec2* TrackData::getVertForIndex(int index) const {
  const DetailVerts* s = segmentAt(index);
  return s ? s->first : nullptr;
}

const std::vector<Vec2*>& TrackData::getDetailVertsForIndex(int index) const {
  // Static, so the returned reference stays valid when there is no segment.
  static const std::vector<Vec2*> none;
  const DetailVerts* s = segmentAt(index);
  return s ? s->detailVerts : none;
}

double TrackData::getDistanceFromTrack(const Vec2& position) const {
  if (!grid_) return NO_TRACK_DISTANCE;
  const TrackGridResult& r = grid_->getNextVert(position);
  // The grid reports the squared distance, hence the root. After dispose there is no grid, and the
  // constant is returned as well.
  return r.vert ? std::sqrt(r.distance) : NO_TRACK_DISTANCE;
}

double TrackData::getYTrackPosition(const Vec2& position) const {
  if (!grid_) return 0;
  const TrackGridResult& r = grid_->getNextVert(position);
  return r.vert ? r.vert->y : 0;
}

// Unlike getYTrackPosition, this lets a caller tell a missing vertex from one at y = 0.
std::optional<double> TrackData::findYTrackPosition(const Vec2& position) const {
  if (!grid_) return std::nullopt;
  const TrackGridResult& r = grid_->getNextVert(position);
  return r.vert ? std::optional<double>(r.vert->y) : std::nullopt;
}

double TrackData::getAverageYTrackPositionForX(double x) const { return grid_ ? grid_->getAverageYForX(x) : 0; }

Vec2 TrackData::getCenterPointForIndex(int index) const {
  const DetailVerts* s = segmentAt(index);
  if (s == nullptr) return Vec2{};
  // Indices 3 and 4 exist because build gives each segment exactly seven vertices.
  // getRotationForIndex uses the same edge, so the point and the angle belong together.
  const Vec2& a = *s->detailVerts[3];
  const Vec2& b = *s->detailVerts[4];
  return Vec2{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

double TrackData::getRotationForIndex(int index) const {
  const DetailVerts* s = segmentAt(index);
  if (s == nullptr) return 0;
  double dx = s->detailVerts[4]->x - s->detailVerts[3]->x;
  double dy = s->detailVerts[4]->y - s->detailVerts[3]->y;
  // The angle from +y onto the edge, moved into 0 to 2π. An edge straight down gives 0; one to the
  // right gives atan2(-1, 0) = -π/2, which becomes 3π/2.
  double a = std::atan2(-dx, dy);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

// Divides by the same width that build uses to count vertices, so the result fits the detail
// segments where vertices are one unit apart in x. Negative x gives 0; there is no upper limit at
// the last segment, so the index can lie past it.
int TrackData::getIndexForX(double x) const {
  double i = std::max(x / segmentWidth_, 0.0);
  if (!std::isfinite(i)) return 0;
  return static_cast<int>(std::min(std::trunc(i), 2e9));
}

std::string TrackData::getVertType(int index) const {
  int start = 0;
  for (const auto& part : segments_) {
    int length = part->getLengthInIndex(segmentWidth_);
    if (index >= start && index < start + length) {
      if (auto key = RaceTrackTextureFactory::getTextureKeyForBuildableTrackPart(*part)) return *key;
      // A part without a texture key ends the search, and the key then comes from the position.
      // With part lengths 4 and 6, index 5 falls in the second part, which covers 4 to 9.
      break;
    }
    start += length;
  }
  return RaceTrackTextureFactory::getTextureKeyForSegmentPosition(index, detailSegmentCount());
}

double TrackData::getTimeForSegments() const {
  double sum = 0;
  for (const auto& part : segments_) sum += part->timetofinishsec();
  return sum;
}

// Goes from users to owners: the grid, the detail segments and the gadget pointers are dropped
// before the parts they refer to.
void TrackData::dispose() {
  if (grid_) grid_->dispose();
  grid_.reset();
  for (auto& s : detailVertSegments_) s.dispose();
  detailVertSegments_.clear();
  gadgetData_.clear();
  for (auto& p : segments_) p->dispose();
  segments_.clear();
}
