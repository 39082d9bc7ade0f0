/*
 * Builds a pooled clip from coinani_5_1 to coinani_5_8 in the RACING atlas and names its pool.
 */
#include "view/racetrack/clips/MediumCoinAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

MediumCoinAni::MediumCoinAni() : PoolableClip(ClipFrames::numbered(AtlasID::RACING, "coinani_5_", 8), 12) {}

std::string MediumCoinAni::poolId() const { return ObjectPoolID::ANIMATION_MEDIUMCOIN; }
