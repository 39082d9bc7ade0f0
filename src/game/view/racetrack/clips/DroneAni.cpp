/*
 * Builds a pooled clip of eight entries from five pictures in the CARS atlas, with drone05 filling
 * the last four.
 */
#include "view/racetrack/clips/DroneAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

DroneAni::DroneAni()
    : PoolableClip(ClipFrames::named(AtlasID::CARS, {"drone01", "drone02", "drone03", "drone04", "drone05", "drone05",
                                                     "drone05", "drone05"}),
                   12) {}

std::string DroneAni::poolId() const { return ObjectPoolID::ANIMATION_DRONE; }
