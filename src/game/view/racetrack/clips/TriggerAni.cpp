/*
 * Builds a pooled clip of nine entries from five pictures in the RACING atlas; rtrigger3 fills
 * entries three to seven, so the orb lingers there.
 */
#include "view/racetrack/clips/TriggerAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

TriggerAni::TriggerAni()
    : PoolableClip(ClipFrames::named(AtlasID::RACING, {"rtrigger1", "rtrigger2", "rtrigger3", "rtrigger3", "rtrigger3",
                                                       "rtrigger3", "rtrigger3", "rtrigger4", "rtrigger5"}),
                   12) {}

std::string TriggerAni::poolId() const { return ObjectPoolID::ANIMATION_TRIGGER; }
