/*
 * Builds a pooled clip from boostani_m_1 to boostani_m_7 in the RACING atlas; the "m" prefix sets
 * it apart from the other boosters.
 */
#include "view/racetrack/clips/MediumAccellerationAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

MediumAccellerationAni::MediumAccellerationAni()
    : PoolableClip(ClipFrames::numbered(AtlasID::RACING, "boostani_m_", 7), 12) {}

std::string MediumAccellerationAni::poolId() const { return ObjectPoolID::ANIMATION_MEDIUMACC; }
