#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/Vec2.h"
#include "model/GadgetData.h"
#include "model/Resources.h"

// One entry of the track-part catalogue: its polyline (metres, y down), the
// gadgets placed on it, where its destroy trigger and resource building stand,
// and its shop data. Built from a part object, or empty and filled by setters.
class BuildableTrackPart {
 public:
  static constexpr int32_t NO_LIMIT = std::numeric_limits<int32_t>::max();

  using Catalogue = std::map<std::string, std::shared_ptr<BuildableTrackPart>>;

  // The part catalogue of "getavailabletrackparts" ({"partlist": [...]}) or of the
  // development file ({"parts": {"partlist": [...]}}), filed by id; a later part
  // with the same id replaces an earlier one, a part without id is left out,
  // and a part whose shape no real part can have (TrackPartGeometry) is
  // refused with a log line.
  static Catalogue readCatalogue(const nlohmann::json& reply);

  BuildableTrackPart() = default;  // empty: every field unset, max amount 0
  explicit BuildableTrackPart(const nlohmann::json& data);

  // int(vertex count / vertsPerSegment): the part's length in detail segments.
  int32_t getLengthInIndex(double vertsPerSegment) const;
  // A copy built again from the source object, every vertex moved by the
  // offsets and every placement, the orb and the trigger index raised by indexOffset.
  std::unique_ptr<BuildableTrackPart> getCloneWithVertOffset(int32_t indexOffset, int32_t xOffset,
                                                             double yOffset) const;
  // The part object with every key.
  nlohmann::json getAsObject() const;
  void dispose();

  const std::optional<std::string>& id() const { return id_; }
  void setId(std::optional<std::string> v) { id_ = std::move(v); }
  int32_t availableatlevel() const { return availableatlevel_; }
  void setAvailableatlevel(int32_t v) { availableatlevel_ = v; }
  int32_t clientversion() const { return clientversion_; }
  void setClientversion(int32_t v) { clientversion_ = v; }
  bool invisible() const { return invisible_; }
  void setInvisible(bool v) { invisible_ = v; }
  double friction() const { return friction_; }
  void setFriction(double v) { friction_ = v; }
  double density() const { return density_; }
  void setDensity(double v) { density_ = v; }
  double trackvalue() const { return trackvalue_; }
  void setTrackvalue(double v) { trackvalue_ = v; }
  const Resources& cost() const { return cost_; }
  void setCost(const Resources& v) { cost_ = v; }
  double timetofinishsec() const { return timetofinishsec_; }  // seconds
  void setTimetofinishsec(double v) { timetofinishsec_ = v; }
  int32_t group() const { return group_; }
  void setGroup(int32_t v) { group_ = v; }
  int32_t groupPriority() const { return grouppriority_; }
  void setGrouppriority(int32_t v) { grouppriority_ = v; }
  int32_t maxAmount() const { return maxAmount_; }
  void setMaxAmount(int32_t v) { maxAmount_ = v; }
  int32_t triggerIndex() const { return triggerIndex_; }
  void setTriggerIndex(int32_t v) { triggerIndex_ = v; }
  int32_t orbIndex() const { return orbIndex_; }
  void setOrbIndex(int32_t v) { orbIndex_ = v; }
  const Vec2& orboffset() const { return orboffset_; }  // metres
  void setOrboffset(const Vec2& v) { orboffset_ = v; }
  const Vec2& triggeroffset() const { return triggeroffset_; }  // metres
  void setTriggeroffset(const Vec2& v) { triggeroffset_ = v; }
  const std::vector<GadgetData>& gadgets() const { return gadgets_; }
  std::vector<GadgetData>& gadgets() { return gadgets_; }
  void setGadgets(std::vector<GadgetData> v) { gadgets_ = std::move(v); }
  // Vertices in driving order, metres. Track geometry keeps pointers into this
  // list, so a part in a TrackData must not change its vertex count.
  const std::vector<Vec2>& verts() const { return verts_; }
  std::vector<Vec2>& verts() { return verts_; }
  void setVerts(std::vector<Vec2> v) { verts_ = std::move(v); }
  int32_t tier() const { return tier_; }  // 4 = premium surface
  void setTier(int32_t v) { tier_ = v; }

  const nlohmann::json& source() const { return source_; }

 private:
  nlohmann::json source_;
  std::optional<std::string> id_;
  int32_t availableatlevel_ = 0;
  int32_t clientversion_ = 0;
  bool invisible_ = false;
  double friction_ = std::numeric_limits<double>::quiet_NaN();
  double density_ = std::numeric_limits<double>::quiet_NaN();
  double trackvalue_ = std::numeric_limits<double>::quiet_NaN();
  Resources cost_;
  double timetofinishsec_ = 0;
  int32_t group_ = 0;
  int32_t grouppriority_ = 0;
  int32_t maxAmount_ = 0;
  int32_t triggerIndex_ = 0;
  int32_t orbIndex_ = 0;
  Vec2 orboffset_;
  Vec2 triggeroffset_;
  std::vector<GadgetData> gadgets_;
  std::vector<Vec2> verts_;
  int32_t tier_ = 0;
};
