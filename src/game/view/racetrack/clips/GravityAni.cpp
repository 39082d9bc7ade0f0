/*
 * Builds a pooled clip from gravity1 to gravity11 in the RACING atlas and names its pool.
 */
#include "view/racetrack/clips/GravityAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

GravityAni::GravityAni() : PoolableClip(ClipFrames::numbered(AtlasID::RACING, "gravity", 11), 12) {}

std::string GravityAni::poolId() const { return ObjectPoolID::ANIMATION_GRAVITY; }
