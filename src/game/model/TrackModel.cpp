/*
 * Holds one track read from JSON and answers questions about its income, extension, time limit,
 * heights and ranking. The constructor reads the fields, sorts the ghosts and then builds the
 * geometry that the time and height queries use. Bank and boost are worked out against Helper's
 * clock at each call, so no periodic update is needed. Sorting and place estimates share one ghost
 * order, which putPlayerRun restores after adding a run. After dispose the geometry is gone, and
 * those queries count it as 0.
 */
#include "model/TrackModel.h"

#include <algorithm>
#include <cmath>

#include "helper/Helper.h"
#include "model/GameRules.h"
#include "model/ModelJson.h"
#include "model/PlayerModel.h"

using MJ = ModelJson;
using json = nlohmann::json;

namespace {
// Lower bound first: below 0 gives 0, else above the maximum gives the maximum.
double clampBank(double v, double maxValue) {
  if (v < 0) return 0;
  if (v > maxValue) return maxValue;
  return v;
}

// Ghost order: time ascending (no time last), then creation time ascending.
bool ghostBefore(double timeA, double createdA, double timeB, double createdB) {
  bool nanA = std::isnan(timeA), nanB = std::isnan(timeB);
  // Exactly one time is missing, so A comes first only if the missing one is B's. A plain < is
  // false both ways with NaN, which would make a ghost without a time equal to all others and
  // break the strict ordering that stable_sort requires.
  if (nanA != nanB) return nanB;
  if (!nanA && timeA != timeB) return timeA < timeB;
  // Reached with equal times or with two missing times.
  return createdA < createdB;
}
}  // namespace

TrackModel::TrackModel(const json* data, const ModelCatalogue* catalogue) {
  if (data == nullptr || !data->is_object()) return;
  const json& d = *data;
  uid_ = MJ::readText(d, "_id").value_or("");
  isActive_ = MJ::readFlag(d, "isactive");
  myTime_ = MJ::readReal(d, "mytime");
  owner_ = MJ::readText(d, "owner");
  ownerName_ = MJ::readText(d, "ownername");
  ownerXP_ = MJ::readInt(d, "ownerxp");
  level_ = MJ::readInt(d, "level");
  bank_ = Resources::read(d, "bank");
  maxBank_ = Resources::read(d, "maxbank");
  resourcesPerHour_ = Resources::read(d, "resourceperhour");
  costNextSegment_ = Resources::read(d, "costnextsegment");
  lasttimeCollectedSec_ = MJ::readReal(d, "collectedts");
  boostedFactor_ = MJ::readReal(d, "boostedfactor");
  boostedUntil_ = MJ::readReal(d, "boosteduntil");
  leaderboardId_ = MJ::readText(d, "leaderboardid");
  if (const json* g = MJ::readArray(d, "ghostcars"))
    for (const auto& e : *g) ghostCars_.push_back(std::make_shared<RaceTrackGhostData>(e));
  trackpartids_ = MJ::readTextList(d, "trackpartids");
  excludedcarids_ = MJ::readTextList(d, "excludedcarids");
  sortGhostCars();
  // Comes after the part ids are read, because the geometry is built from them.
  trackData_ = std::make_unique<TrackData>(SEGMENT_WIDTH, trackpartids_, catalogue);
}

TrackModel::~TrackModel() = default;

// A comparison with NaN is false, so a track whose boost end is NaN gets 1.
double TrackModel::boostFactor() const { return boostedUntil_ > Helper::getTimeInSeconds() ? boostedFactor_ : 1.0; }

Resources TrackModel::getBank() const {
  double hours = (Helper::getTimeInSeconds() - lasttimeCollectedSec_) / 3600;
  if (std::isnan(hours)) hours = 0;  // never collected: no income to estimate
  double factor = boostFactor();
  Resources now;
  // With 100 in the bank, 60 per hour, 1800 s since collection and a factor of 2, this is 100 + 60
  // * 0.5 * 2 = 160; a maximum of 150 cuts it to 150.
  now.currencyA = clampBank(bank_.currencyA + resourcesPerHour_.currencyA * hours * factor, maxBank_.currencyA);
  now.currencyB = clampBank(bank_.currencyB + resourcesPerHour_.currencyB * hours * factor, maxBank_.currencyB);
  now.premium = 0;
  return now;
}

void TrackModel::resetTrackBank() {
  bank_ = Resources();
  // Must change together with the bank: with the old collection time, getBank would count the same
  // hours of income again.
  lasttimeCollectedSec_ = Helper::getTimeInSeconds();
}

bool TrackModel::canExtendTrack(const ModelCatalogue* catalogue) const {
  // Without a catalogue or an own player the answer is false.
  auto player = catalogue ? catalogue->getOwnPlayerModel() : nullptr;
  return player && canExtendTrack(player->level());
}

bool TrackModel::canAffordExtendTrack(const Resources& held) const {
  return held.currencyA >= costNextSegment_.currencyA && held.currencyB >= costNextSegment_.currencyB &&
         held.premium >= costNextSegment_.premium;
}

bool TrackModel::canAffordExtendTrack(const ModelCatalogue* catalogue) const {
  auto player = catalogue ? catalogue->getOwnPlayerModel() : nullptr;
  return player && canAffordExtendTrack(player->resources());
}

double TrackModel::getMaxRacingTime(double basetime) const {
  return basetime + (trackData_ ? trackData_->getTimeForSegments() : 0);
}

double TrackModel::getMaxRacingTime(const ModelCatalogue* catalogue) const {
  auto rules = catalogue ? catalogue->getGameRules() : nullptr;
  // Without rules the base time is NaN, and so is the resulting limit, whatever the parts add.
  return getMaxRacingTime(rules ? rules->basetime() : std::numeric_limits<double>::quiet_NaN());
}

int32_t TrackModel::getTrackPartAmount(const std::string& id) const {
  // Repeats count: the ids a, b, a give 2 for a.
  return static_cast<int32_t>(std::count(trackpartids_.begin(), trackpartids_.end(), id));
}

double TrackModel::getYPositionForPosition(const Vec2& px, double ppm) const {
  if (!trackData_) return 0;
  // Converts pixels to metres for the query and the height back to pixels. At 50 pixels per metre,
  // x 300 asks at 6 m, and a height of 2 m returns as 100. The scale must not be 0.
  return trackData_->getYTrackPosition(Vec2{px.x / ppm, px.y / ppm}) * ppm;
}

double TrackModel::getAverageYPositionForXPosition(double pixelX, double ppm) const {
  if (!trackData_) return 0;
  return trackData_->getAverageYTrackPositionForX(pixelX / ppm) * ppm;
}

void TrackModel::sortGhostCars() {
  // Stable, so ghosts equal in both time and creation keep their order. The comparison
  // dereferences the entries, so the list must hold no null pointer.
  std::stable_sort(ghostCars_.begin(), ghostCars_.end(), [](const auto& a, const auto& b) {
    return ghostBefore(a->myTime(), a->createdTS(), b->myTime(), b->createdTS());
  });
}

int32_t TrackModel::getEstimatedPosition(double myTime, double createdTS) const {
  // Counted, not inserted: the shared ghost list stays as the server sent it.
  int32_t ahead = 0;
  // Counts the ghosts that the run does not beat. Against ghosts of 60, 62 and 65 s, a later run
  // of 62 s has the first two ahead and takes place 3.
  for (const auto& g : ghostCars_)
    if (!ghostBefore(myTime, createdTS, g->myTime(), g->createdTS())) ++ahead;
  return ahead + 1;
}

int32_t TrackModel::getEstimatedPosition(double myTime) const {
  return getEstimatedPosition(myTime, Helper::getTimeInSeconds());
}

void TrackModel::putPlayerRun(std::shared_ptr<RaceTrackGhostData> run) {
  if (!run) return;
  if (const auto& id = run->playerId()) {
    // Erased before the push, since the new run has the same player id and would otherwise be
    // removed too. A run without an id replaces nothing.
    std::erase_if(ghostCars_, [&](const auto& g) { return g && g->playerId() == id; });
  }
  ghostCars_.push_back(std::move(run));
  sortGhostCars();
}

void TrackModel::dispose() {
  if (trackData_) trackData_->dispose();
  trackData_.reset();
  trackpartids_.clear();
  ghostCars_.clear();
}
