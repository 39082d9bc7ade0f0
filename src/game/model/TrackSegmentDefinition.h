#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One ground type of the track surface with its physical material. The type
// name is also the texture and the mesh-pool name of the surface.
class TrackSegmentDefinition {
 public:
  // The reply of "getalltracktypes": a top-level array, in reply order.
  static std::vector<std::shared_ptr<TrackSegmentDefinition>> readList(const nlohmann::json& reply);

  TrackSegmentDefinition() = default;
  explicit TrackSegmentDefinition(const nlohmann::json& data);

  const std::optional<std::string>& type() const { return type_; }
  void setType(std::optional<std::string> v) { type_ = std::move(v); }
  double friction() const { return friction_; }
  void setFriction(double v) { friction_ = v; }
  double restitution() const { return restitution_; }
  void setRestitution(double v) { restitution_ = v; }
  double density() const { return density_; }
  void setDensity(double v) { density_ = v; }
  double untilheight() const { return untilheight_; }
  void setUntilheight(double v) { untilheight_ = v; }
  const std::optional<std::string>& tile() const { return tile_; }
  void setTile(std::optional<std::string> v) { tile_ = std::move(v); }
  const std::optional<std::string>& tiletop() const { return tiletop_; }
  void setTiletop(std::optional<std::string> v) { tiletop_ = std::move(v); }
  int32_t minclientversion() const { return minclientversion_; }
  void setMinclientversion(int32_t v) { minclientversion_ = v; }

  void dispose();

 private:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  std::optional<std::string> type_, tile_, tiletop_;
  double friction_ = NaN, restitution_ = NaN, density_ = NaN, untilheight_ = NaN;
  int32_t minclientversion_ = 0;
};
