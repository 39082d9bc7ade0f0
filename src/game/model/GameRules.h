/*
 * Holds the rule values as plain members behind read-only accessors, next to the formulas that use
 * them. The bonus and premium formulas read the members of one object, while the level, XP and
 * rescue-cost formulas are static and work without any loaded rules. Absence shows differently by
 * kind: reals become NaN, integers 0 and texts std::nullopt, so callers must test each in its own
 * way.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/Resources.h"
#include "model/car/CarMetrics.h"

// The tuning values of "getrules" and the game's fixed formulas. Read-only
// after construction. Key spellings are the server's ("promt" included).
class GameRules {
 public:
  // Gives the same reals, integers and texts as an object built from JSON without the keys: NaN, 0
  // and std::nullopt. The air-time table is empty, so getAirtimeBonus returns 0.
  GameRules() = default;
  explicit GameRules(const nlohmann::json& data);

  // Entry int(t + 1) of the air-time table, clamped to the table; 0 for an empty table.
  int32_t getAirtimeBonus(double totalAirTimeInSeconds) const;
  // 1 at or before the earliest frame, falling linearly to 0 at the latest; 0 after it.
  double getLandingBonusPercentage(double frame) const;
  // Sum over the three amounts of ceil(amount / rate); a rate of 0 or missing counts as 1.
  double getInPremium(const Resources& resources) const;
  // The highest level whose XP threshold has been reached; 0 XP is level 0.
  static int32_t getPlayerLevelForXP(double xp);
  // The total XP at which the level starts, counted from zero and not from the level before.
  static int32_t getPlayerXPForLevel(int32_t level);
  // Linear in the level: level 0 pays 100 and level 4 pays 200.
  static int32_t getRescueCosts(int32_t playerLevel) { return 100 + 25 * playerLevel; }

  const Resources& resourcesPerFlip() const { return resourcesPerFlip_; }
  // The raw table, which can hold NaN entries and fractions; getAirtimeBonus turns these into
  // whole numbers.
  const std::vector<double>& airtimeBonusTable() const { return airtimeBonus_; }
  // NaN when the server left it out, and every ordered comparison with NaN is false, so test with
  // std::isnan before relying on a limit.
  double airtimeDelay() const { return airtimeDelay_; }        // seconds
  double airtimeInterval() const { return airtimeInterval_; }  // seconds
  const Resources& recourcesPerAirtimeSecond() const { return resourcesPerAirtimeSecond_; }
  double perfectLandingBonus() const { return perfectLandingBonus_; }
  // Together with the latest frame this bounds the falling part of getLandingBonusPercentage;
  // frames before it still earn the full bonus.
  int32_t perfectLandingEarliestFrame() const { return perfectLandingEarliestFrame_; }
  int32_t perfectLandingLatestFrame() const { return perfectLandingLatestFrame_; }
  // Used by getInPremium as divisors, one per kind of amount: how much of it one unit of premium
  // covers.
  const Resources& resourceForPremium() const { return resourceForPremium_; }
  const Resources& resourcesSkip() const { return resourcesSkip_; }
  const Resources& resourcesMaintenanceCost() const { return resourcesMaintenanceCost_; }
  double trackbankfullinhours() const { return trackbankfullinhours_; }  // hours
  double basetime() const { return basetime_; }                          // seconds
  double gravitystrength() const { return gravitystrength_; }            // m/s², towards +y
  const Resources& boostCost() const { return boostCost_; }
  // 0 both when the server sends 0 and when the key is missing; the two cannot be told apart here.
  int32_t minboostlevel() const { return minboostlevel_; }
  const Resources& adwatchoutcome() const { return adwatchoutcome_; }
  // This text and the three after it are std::nullopt when the key is missing or its value is
  // neither a text nor a whole number.
  const std::optional<std::string>& livesupersonicios() const { return livesupersonicios_; }
  const std::optional<std::string>& livesupersonicandroid() const { return livesupersonicandroid_; }
  const std::optional<std::string>& devsupersonicios() const { return devsupersonicios_; }
  const std::optional<std::string>& devsupersonicandroid() const { return devsupersonicandroid_; }
  int32_t ratingdaystillpromt() const { return ratingdaystillpromt_; }
  int32_t ratinglaunchestillpromt() const { return ratinglaunchestillpromt_; }
  int32_t ratingremindperiod() const { return ratingremindperiod_; }
  int32_t ratingappstoreid() const { return ratingappstoreid_; }
  int32_t ratinggenreid() const { return ratinggenreid_; }
  const std::optional<std::string>& ratingurl() const { return ratingurl_; }
  const CarMetrics& carMetrics() const { return carMetrics_; }

 private:
  // Matches what ModelJson::readReal gives for a missing key, so unset and unsent reals look
  // alike.
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  Resources resourcesPerFlip_;
  // Indexed by whole seconds plus one, so entry 0 is reached only by a negative or NaN time, or
  // when it is the sole entry.
  std::vector<double> airtimeBonus_;
  double airtimeDelay_ = NaN, airtimeInterval_ = NaN;
  Resources resourcesPerAirtimeSecond_;
  double perfectLandingBonus_ = NaN;
  // Both 0 when unset, which makes frames up to 0 earn the full bonus and later ones nothing.
  int32_t perfectLandingEarliestFrame_ = 0, perfectLandingLatestFrame_ = 0;
  Resources resourceForPremium_, resourcesSkip_, resourcesMaintenanceCost_;
  double trackbankfullinhours_ = NaN, basetime_ = NaN, gravitystrength_ = NaN;
  Resources boostCost_;
  int32_t minboostlevel_ = 0;
  Resources adwatchoutcome_;
  std::optional<std::string> livesupersonicios_, livesupersonicandroid_, devsupersonicios_, devsupersonicandroid_;
  int32_t ratingdaystillpromt_ = 0, ratinglaunchestillpromt_ = 0, ratingremindperiod_ = 0;
  int32_t ratingappstoreid_ = 0, ratinggenreid_ = 0;
  std::optional<std::string> ratingurl_;
  CarMetrics carMetrics_;
};
