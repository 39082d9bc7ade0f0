// The race result reply ("finishrace", "finishtutorial"): the result with its
// loot, the updated track, the new player and the car, as the results
// screen reads them.
#include "FuzzCatalogue.h"
#include "FuzzInput.h"
#include "model/FinishedParamsModel.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "serverapi/RaceServerResult.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzCatalogue& catalogue = FuzzCatalogue::instance();
  ModelCatalogue::setCurrent(&catalogue);
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply) return 0;
  std::shared_ptr<RaceServerResult> result = RaceServerResult::fromReply(*reply);
  if (!result) return 0;
  if (result->raceEarnings) (void)result->raceEarnings->rating();
  if (result->updatedTrack) (void)result->updatedTrack->getEstimatedPosition(12.5);
  if (result->newPlayerModel) (void)result->newPlayerModel->getQuestCount();
  if (result->carDefinition) (void)result->carDefinition->isValid();
  result->dispose();
  return 0;
}
