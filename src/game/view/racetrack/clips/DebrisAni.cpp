#include "view/racetrack/clips/DebrisAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

// Five entries over three pictures: orb1 fills the first three.
DebrisAni::DebrisAni()
    : PoolableClip(ClipFrames::named(AtlasID::RACING, {"orb1", "orb1", "orb1", "orb2", "orb3"}), 12) {}

std::string DebrisAni::poolId() const { return ObjectPoolID::ANIMATION_DEBRIS; }
// The argument is dropped on purpose; even setVisible(false) shows the piece.
void DebrisAni::setVisible(bool) { PoolableClip::setVisible(true); }
