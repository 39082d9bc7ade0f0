#pragma once
#include <nlohmann/json.hpp>

namespace trackcatalogue {

// The 22 buildable track parts of the development catalogue, each a record
// in the server's catalogue format: id, prices, levels, limits, time and
// value, trigger and orb places, gadget placements and the vertex list laid
// by the part's shape recipe. The game writes them into its
// "trackparts.json"; the development server answers
// "getavailabletrackparts" with them.
class DevelopmentParts {
 public:
  DevelopmentParts() = delete;

  // The records in catalogue order (part1, part2, part8, ... part19).
  static nlohmann::json partList();

 private:
  static nlohmann::json getPart1();
  static nlohmann::json getBumpyRoad1();
  static nlohmann::json getBridge1();
  static nlohmann::json getJumper1();
  static nlohmann::json getBigBump();
  static nlohmann::json getSpeedingLooping();
  static nlohmann::json getHalfPipe();
  static nlohmann::json getLooping();
  static nlohmann::json getBumpyRoad2();
  static nlohmann::json getDownhill1();
  static nlohmann::json getGravity1();
  static nlohmann::json getHidden1();
  static nlohmann::json getHidden2();
  static nlohmann::json getBridge2();
  static nlohmann::json getCanyon();
  static nlohmann::json getHillClimb();
  static nlohmann::json getGravity2();
  static nlohmann::json getLooping2();
  static nlohmann::json getSmoothbumby();
  static nlohmann::json getBarrierJump();
  static nlohmann::json getDoubleLooping();
  static nlohmann::json getBulp();
};

}  // namespace trackcatalogue
