/*
 * Chooses a surface texture key from a segment's place along the track or from a part's tier.
 */
#include "factory/RaceTrackTextureFactory.h"

#include "model/BuildableTrackPart.h"

std::string RaceTrackTextureFactory::getTextureKeyForSegmentPosition(int segment, int totalSegments) {
  // Dividing as doubles keeps the fraction: segment 30 of 100 gives 0.3, so "grass".
  double r = static_cast<double>(segment) / static_cast<double>(totalSegments);
  if (r <= 0.2) return "street";
  if (r <= 0.4) return "grass";
  if (r <= 0.6) return "dirt";
  if (r <= 0.8) return "snow";
  return "ice";
}

std::optional<std::string> RaceTrackTextureFactory::getTextureKeyForBuildableTrackPart(const BuildableTrackPart& part) {
  if (part.tier() == PREMIUM_TIER) return std::string("prem");
  return std::nullopt;
}
