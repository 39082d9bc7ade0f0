/*
 * Builds a pooled clip from thunder1 to thunder7 in the RACING atlas and names its pool.
 */
#include "view/racetrack/clips/ThunderAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

ThunderAni::ThunderAni() : PoolableClip(ClipFrames::numbered(AtlasID::RACING, "thunder", 7), 12) {}

std::string ThunderAni::poolId() const { return ObjectPoolID::ANIMATION_THUNDER; }
