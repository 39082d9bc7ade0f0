/*
 * Builds a pooled clip from superspeed1 to superspeed4 in the CARS atlas.
 */
#include "view/racetrack/clips/SuperSpeedClip.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

SuperSpeedClip::SuperSpeedClip() : PoolableClip(ClipFrames::numbered(AtlasID::CARS, "superspeed", 4), 30) {
  // Set once here for the clip's whole life, across its reuses.
  setBlendMode(platform::BlendMode::Add);
}

std::string SuperSpeedClip::poolId() const { return ObjectPoolID::ANIMATION_SUPERSPEED; }
