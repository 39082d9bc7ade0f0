/*
 * Refreshes the static catalogues from the game context for lookups during a track build.
 */
#include "trackprocessor/TrackBuildEnvironment.h"

#include "context/GameContext.h"

void TrackBuildEnvironment::fillFromGame() {
  GameContext* game = GameContext::Instance();
  if (!game) return;
  availableItems = game->availableItems();
  trackTypes = game->trackTypes();
}
