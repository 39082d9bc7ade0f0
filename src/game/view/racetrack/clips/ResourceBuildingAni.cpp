/*
 * Builds a pooled clip of thirteen entries from ten pictures in the RACING atlas. The order
 * matters: rbuilding7 is held in the middle and comes back once more as the last entry, after
 * rbuilding10.
 */
#include "view/racetrack/clips/ResourceBuildingAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

ResourceBuildingAni::ResourceBuildingAni()
    : PoolableClip(
          ClipFrames::named(AtlasID::RACING, {"rbuilding1", "rbuilding2", "rbuilding3", "rbuilding4", "rbuilding5",
                                              "rbuilding6", "rbuilding7", "rbuilding7", "rbuilding7", "rbuilding8",
                                              "rbuilding9", "rbuilding10", "rbuilding7"}),
          12) {}

std::string ResourceBuildingAni::poolId() const { return ObjectPoolID::ANIMATION_RESOURCEBUILDING; }
