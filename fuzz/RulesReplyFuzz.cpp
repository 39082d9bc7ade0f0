// The game rules reply ("getrules"): the rules as the game reads them and the
// bonuses a race computes from them.
#include "FuzzInput.h"
#include "model/GameRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply) return 0;
  GameRules rules(*reply);
  for (double airtime : {0.0, 0.4, 1.0, 3.5, 60.0}) (void)rules.getAirtimeBonus(airtime);
  for (double frame : {0.0, 5.0, 10.0, 30.0}) (void)rules.getLandingBonusPercentage(frame);
  (void)rules.getInPremium(Resources{});
  (void)rules.getInPremium(rules.resourcesSkip());
  return 0;
}
