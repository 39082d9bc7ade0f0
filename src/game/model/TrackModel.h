#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/TrackData.h"
#include "core/utils/Vec2.h"
#include "model/ModelCatalogue.h"
#include "model/RaceTrackGhostData.h"
#include "model/Resources.h"

// One player's race track as the server describes it. Its geometry is built
// once at construction from the part ids (the part catalogue must be loaded).
// Queries that need the own player or the game rules take a ModelCatalogue
// (the installed one by default) or the value itself.
class TrackModel {
 public:
  static constexpr double SEGMENT_WIDTH = 6;  // vertices per detail segment

  // Without an object: an empty ghost list, no other data and no geometry.
  explicit TrackModel(const nlohmann::json* data = nullptr,
                      const ModelCatalogue* catalogue = ModelCatalogue::current());
  explicit TrackModel(const nlohmann::json& data, const ModelCatalogue* catalogue = ModelCatalogue::current())
      : TrackModel(&data, catalogue) {}
  ~TrackModel();
  TrackModel(const TrackModel&) = delete;
  TrackModel& operator=(const TrackModel&) = delete;

  // The bank right now, estimated from the income since the last collection
  // (currencies A and B only, clamped to 0..maxBank). The model is unchanged.
  Resources getBank() const;
  // Bank to zero, collection time to the server time now.
  void resetTrackBank();
  // "boostedfactor" while the boost lasts, else 1.
  double boostFactor() const;
  bool canExtendTrack(int32_t ownPlayerLevel) const { return level_ < ownPlayerLevel; }
  bool canExtendTrack(const ModelCatalogue* catalogue = ModelCatalogue::current()) const;
  // The holdings cover the next extension in each amount, without premium conversion.
  bool canAffordExtendTrack(const Resources& held) const;
  bool canAffordExtendTrack(const ModelCatalogue* catalogue = ModelCatalogue::current()) const;
  int32_t getMinLevelForNextExtension() const { return level_ + 1; }
  // The race's time limit in seconds: base time plus the parts' extra seconds.
  double getMaxRacingTime(double basetime) const;
  double getMaxRacingTime(const ModelCatalogue* catalogue = ModelCatalogue::current()) const;
  int32_t getTrackPartAmount(const std::string& trackPartId) const;
  int32_t getResourceBuildingCount() const { return level_ > 1 ? level_ : 1; }
  // Track height (pixels) of the nearest vertex to a pixel position.
  double getYPositionForPosition(const Vec2& pixelPosition, double pixelsPerMetre) const;
  double getAverageYPositionForXPosition(double pixelX, double pixelsPerMetre) const;
  static double getXPositionOnScreenCenter(double raceTrackPosX, double windowWidth) {
    return windowWidth * 0.5 - raceTrackPosX;
  }
  // Ascending by race time, equal times by creation time; ghosts without a time last.
  void sortGhostCars();
  // The 1-based place a run of myTime finished at createdTS would take among the
  // ghosts (a tie ranks behind the existing ghost). The ghost list is not changed.
  int32_t getEstimatedPosition(double myTime, double createdTS) const;
  int32_t getEstimatedPosition(double myTime) const;
  // A player's run put in the ghost list in place of that player's earlier
  // ones (a player keeps one run per track), the list sorted again.
  void putPlayerRun(std::shared_ptr<RaceTrackGhostData> run);
  void dispose();

  const std::string& uid() const { return uid_; }
  void setUid(std::string v) { uid_ = std::move(v); }
  bool isActive() const { return isActive_; }
  void setIsActive(bool v) { isActive_ = v; }
  double myTime() const { return myTime_; }
  void setMyTime(double v) { myTime_ = v; }
  const std::optional<std::string>& owner() const { return owner_; }
  const std::optional<std::string>& ownerName() const { return ownerName_; }
  int32_t ownerXP() const { return ownerXP_; }
  int32_t level() const { return level_; }
  const Resources& bank() const { return bank_; }
  const Resources& maxBank() const { return maxBank_; }
  const Resources& resourcesPerHour() const { return resourcesPerHour_; }
  const Resources& costNextSegment() const { return costNextSegment_; }
  double lasttimeCollectedSec() const { return lasttimeCollectedSec_; }
  double boostedFactor() const { return boostedFactor_; }
  double boostedUntil() const { return boostedUntil_; }
  const std::optional<std::string>& leaderboardId() const { return leaderboardId_; }
  std::vector<std::shared_ptr<RaceTrackGhostData>>& ghostCars() { return ghostCars_; }
  const std::vector<std::shared_ptr<RaceTrackGhostData>>& ghostCars() const { return ghostCars_; }
  const std::vector<std::string>& trackpartids() const { return trackpartids_; }
  const std::vector<std::string>& excludedcarids() const { return excludedcarids_; }
  // nullptr for a model built from nothing.
  TrackData* trackData() const { return trackData_.get(); }

 private:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  std::string uid_;
  bool isActive_ = false;
  double myTime_ = NaN;
  std::optional<std::string> owner_, ownerName_;
  int32_t ownerXP_ = 0, level_ = 0;
  Resources bank_, maxBank_, resourcesPerHour_, costNextSegment_;
  double lasttimeCollectedSec_ = NaN, boostedFactor_ = NaN, boostedUntil_ = NaN;
  std::optional<std::string> leaderboardId_;
  std::vector<std::shared_ptr<RaceTrackGhostData>> ghostCars_;
  std::vector<std::string> trackpartids_, excludedcarids_;
  std::unique_ptr<TrackData> trackData_;
};
