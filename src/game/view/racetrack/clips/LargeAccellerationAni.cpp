/*
 * Builds a pooled clip from boostani_g_1 to boostani_g_7 in the RACING atlas; the "g" prefix sets
 * it apart from the other boosters.
 */
#include "view/racetrack/clips/LargeAccellerationAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

LargeAccellerationAni::LargeAccellerationAni()
    : PoolableClip(ClipFrames::numbered(AtlasID::RACING, "boostani_g_", 7), 12) {}

std::string LargeAccellerationAni::poolId() const { return ObjectPoolID::ANIMATION_LARGEACC; }
