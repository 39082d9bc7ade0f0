#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/ItemCollection.h"
#include "model/TrackSegmentDefinition.h"

// The game catalogues the construction passes read: the item catalogue (for
// gadget placements) and the server's segment types (for track friction).
// Filled from the game context's catalogues before a track is built in the
// game (race, replay, editor, part previews).
class TrackBuildEnvironment {
 public:
  // Takes the game context's item catalogue and segment types; without a game
  // context it leaves them as they are.
  static void fillFromGame();

  static inline std::shared_ptr<ItemCollection> availableItems;
  static inline std::vector<std::shared_ptr<TrackSegmentDefinition>> trackTypes;

  // The first segment type whose type equals the key, else nullptr.
  static std::shared_ptr<TrackSegmentDefinition> getTrackSegmentDefinition(const std::string& type) {
    for (const auto& t : trackTypes)
      if (t && t->type() == type) return t;
    return nullptr;
  }
};
