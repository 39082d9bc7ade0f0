#pragma once
#include <optional>
#include <string>

class BuildableTrackPart;

// The surface type of a detail segment: by its share of the track (street at
// the start, then grass, dirt, snow, ice), or "prem" for parts of tier 4.
class RaceTrackTextureFactory {
 public:
  static constexpr int PREMIUM_TIER = 4;

  // r = segment / totalSegments: <= 0.2 "street", <= 0.4 "grass", <= 0.6 "dirt",
  // <= 0.8 "snow", anything else (also not-a-number) "ice".
  static std::string getTextureKeyForSegmentPosition(int segment, int totalSegments);
  // "prem" for a part of tier 4, otherwise no key.
  static std::optional<std::string> getTextureKeyForBuildableTrackPart(const BuildableTrackPart& part);
};
