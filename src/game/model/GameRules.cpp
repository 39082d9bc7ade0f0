/*
 * Fills the rules from one JSON object and computes bonuses, premium prices and player levels from
 * them. Construction is the only step that writes; the formulas just read the stored values or,
 * for levels and XP, use fixed constants. A key that is missing does not stop construction, so the
 * formulas deal with an empty table, not-a-number entries and zero rates themselves.
 */
#include "model/GameRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/ModelJson.h"

using MJ = ModelJson;
using json = nlohmann::json;

// The car metrics get a pointer into the JSON, which is null when "carmetrics" is missing or null.
GameRules::GameRules(const json& d) : carMetrics_(MJ::find(d, "carmetrics")) {
  resourcesPerFlip_ = Resources::read(d, "resourceperflip");
  // An entry that is no number is stored as NaN instead of being skipped, so later entries keep
  // their index.
  if (const json* t = MJ::readArray(d, "airtimebonus"))
    for (const auto& e : *t) airtimeBonus_.push_back(MJ::toReal(&e));
  airtimeDelay_ = MJ::readReal(d, "airtimedelay");
  airtimeInterval_ = MJ::readReal(d, "airtimeinterval");
  resourcesPerAirtimeSecond_ = Resources::read(d, "resourceperairtimesecond");
  perfectLandingBonus_ = MJ::readReal(d, "perfectlandingbonus");
  perfectLandingEarliestFrame_ = MJ::readInt(d, "perfectlandingearliestframe");
  perfectLandingLatestFrame_ = MJ::readInt(d, "perfectlandinglatestframe");
  resourceForPremium_ = Resources::read(d, "resourceforpremium");
  resourcesSkip_ = Resources::read(d, "resourceskip");
  resourcesMaintenanceCost_ = Resources::read(d, "resourcehurrymaintenance");
  trackbankfullinhours_ = MJ::readReal(d, "trackbankfullinhours");
  basetime_ = MJ::readReal(d, "basetime");
  gravitystrength_ = MJ::readReal(d, "gravitystrength");
  boostCost_ = Resources::read(d, "boostcost");
  minboostlevel_ = MJ::readInt(d, "minboostlevel");
  adwatchoutcome_ = Resources::read(d, "adwatchoutcome");
  livesupersonicios_ = MJ::readText(d, "livesupersonicios");
  livesupersonicandroid_ = MJ::readText(d, "livesupersonicandroid");
  devsupersonicios_ = MJ::readText(d, "devsupersonicios");
  devsupersonicandroid_ = MJ::readText(d, "devsupersonicandroid");
  ratingdaystillpromt_ = MJ::readInt(d, "ratingdaystillpromt");
  ratinglaunchestillpromt_ = MJ::readInt(d, "ratinglaunchestillpromt");
  ratingremindperiod_ = MJ::readInt(d, "ratingremindperiod");
  ratingappstoreid_ = MJ::readInt(d, "ratingappstoreid");
  ratinggenreid_ = MJ::readInt(d, "ratinggenreid");
  ratingurl_ = MJ::readText(d, "ratingurl");
}

int32_t GameRules::getAirtimeBonus(double seconds) const {
  if (airtimeBonus_.empty()) return 0;
  // 2.4 seconds give trunc(3.4) = 3, the fourth entry; a table of three entries stops at index 2.
  double raw = std::trunc(seconds + 1);
  int64_t last = static_cast<int64_t>(airtimeBonus_.size()) - 1;
  int64_t index = 0;
  // The range is checked while the value is still a double, because converting NaN or a number too
  // large for the integer type is undefined.
  if (std::isnan(raw) || raw < 0) {
    index = 0;
  } else if (raw > static_cast<double>(last)) {
    index = last;
  } else {
    index = static_cast<int64_t>(raw);
  }
  double entry = airtimeBonus_[static_cast<size_t>(index)];
  // A NaN entry, left by a table value that was no number, pays nothing.
  if (!std::isfinite(entry)) return 0;
  // An entry no bonus can be (a broken or hostile table) stops at the range of one.
  constexpr double lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(std::trunc(entry), lowest, highest));
}

double GameRules::getLandingBonusPercentage(double frame) const {
  // With earliest 10 and latest 20, frame 15 gives t = 0.5 and a result of 0.5, and frame 4 is
  // raised to 10 and gives 1.
  double e = perfectLandingEarliestFrame_, l = perfectLandingLatestFrame_;
  if (frame > l) return 0;
  frame = std::max(frame, e);
  // Equal bounds would divide by zero; t = 0 then gives the full bonus.
  double t = (l == e) ? 0 : (frame - e) / (l - e);
  return 1 - t;
}

double GameRules::getInPremium(const Resources& r) const {
  auto part = [](double amount, double rate) {
    if (rate == 0 || std::isnan(rate)) rate = 1;
    // Each amount is rounded up by itself, so 25 at a rate of 10 costs 3, and two such amounts
    // cost 6, not 5.
    return std::ceil(amount / rate);
  };
  return part(r.currencyA, resourceForPremium_.currencyA) + part(r.currencyB, resourceForPremium_.currencyB) +
         part(r.premium, resourceForPremium_.premium);
}

// Inverse of getPlayerXPForLevel, rounded down to the level reached: 150 XP give (sqrt(15625) -
// 25) / 50 = 2, while 149 XP still give 1.
int32_t GameRules::getPlayerLevelForXP(double xp) {
  return static_cast<int32_t>(std::floor((std::sqrt(625 + 100 * xp) - 25) / 50));
}

int32_t GameRules::getPlayerXPForLevel(int32_t level) {
  // The division leaves no remainder, as the formula equals 25 * level * (level + 1): level 1
  // needs 50 XP and level 2 needs 150.
  double a = 50.0 * level + 25;
  return static_cast<int32_t>(std::floor((a * a - 625) / 100));
}
