/*
 * Builds a pooled clip from coinani_1 to coinani_8 in the RACING atlas and names its pool.
 */
#include "view/racetrack/clips/SmallCoinAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

SmallCoinAni::SmallCoinAni() : PoolableClip(ClipFrames::numbered(AtlasID::RACING, "coinani_", 8), 12) {}

std::string SmallCoinAni::poolId() const { return ObjectPoolID::ANIMATION_SMALLCOIN; }
