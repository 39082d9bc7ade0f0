/*
 * Builds a pooled clip from boostani_1 to boostani_7 in the RACING atlas; its prefix has no size
 * letter, unlike the other boosters.
 */
#include "view/racetrack/clips/SmallAccellerationAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

SmallAccellerationAni::SmallAccellerationAni()
    : PoolableClip(ClipFrames::numbered(AtlasID::RACING, "boostani_", 7), 12) {}

std::string SmallAccellerationAni::poolId() const { return ObjectPoolID::ANIMATION_SMALLACC; }
