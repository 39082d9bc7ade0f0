/*
 * Supplies the pooled clip with its frame names, rate and pool id.
 */
#include "ui/animation/MechanicFace.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

namespace {
std::vector<std::string> faceFrames() {
  // The open frame between the two closed ones separates the blinks; each lasts a quarter of a
  // second.
  std::vector<std::string> names(19, "mechanic_happy");
  names[3] = "mechanic_eyes_closed";  // frames 4 and 6, counted from 1
  names[5] = "mechanic_eyes_closed";
  return names;
}
}  // namespace

MechanicFace::MechanicFace() : PoolableClip(ClipFrames::named(AtlasID::UI, faceFrames()), 4) {}

std::string MechanicFace::poolId() const { return ObjectPoolID::MECHANIC_FACE; }
