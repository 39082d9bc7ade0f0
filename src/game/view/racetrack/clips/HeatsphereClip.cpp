/*
 * Builds a pooled clip from heat1 to heat5 in the RACING atlas and names its pool.
 */
#include "view/racetrack/clips/HeatsphereClip.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

HeatsphereClip::HeatsphereClip() : PoolableClip(ClipFrames::numbered(AtlasID::RACING, "heat", 5), 20) {}

std::string HeatsphereClip::poolId() const { return ObjectPoolID::ANIMATION_HEATSPHERE; }
