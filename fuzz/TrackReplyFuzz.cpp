// The track reply ("gettrack", and a race result's updated track): the
// reply's bounds against the part catalogue, the track model with its track
// data built from the catalogue's parts, and its ghosts as a race checks them.
#include "FuzzCatalogue.h"
#include "FuzzInput.h"
#include "ghostcar/GhostRecordingCheck.h"
#include "model/RaceTrackGhostData.h"
#include "model/TrackModel.h"
#include "serverapi/ReplyLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzCatalogue& catalogue = FuzzCatalogue::instance();
  ModelCatalogue::setCurrent(&catalogue);
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply || !ReplyLimits::track(*reply).empty()) return 0;
  TrackModel track(*reply, &catalogue);
  (void)track.getBank();
  (void)track.boostFactor();
  (void)track.canExtendTrack(3);
  (void)track.getMaxRacingTime(&catalogue);
  (void)track.getTrackPartAmount("p01");
  (void)track.getYPositionForPosition({100, 100}, 30);
  (void)track.getAverageYPositionForXPosition(500, 30);
  track.sortGhostCars();
  (void)track.getEstimatedPosition(42.0);
  if (TrackData* geometry = track.trackData()) {
    (void)geometry->getGadgetCount();
    (void)geometry->getCarStartPosition();
    (void)geometry->getCarHeadstartPosition();
    (void)geometry->getDistanceFromTrack({10, 10});
    (void)geometry->getYTrackPosition({10, 10});
  }
  for (const auto& ghost : track.ghostCars()) {
    if (ghost && ghost->isPlayable()) (void)GhostRecordingCheck::problem(ghost->ghost().get());
  }
  return 0;
}
