/*
 * Supplies the pooled clip with its frame names, rate and pool id.
 */
#include "ui/animation/LevelUpMovie.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "view/racetrack/clips/ClipFrames.h"

namespace {
std::vector<std::string> levelUpFrames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 10; ++i) names.push_back("levelup" + std::to_string(i));
  // Repeating the name holds the picture: 22 of 32 frames at 24 fps, about 0.92 s.
  for (int i = 0; i < 22; ++i) names.push_back("levelup11");
  return names;
}
}  // namespace

LevelUpMovie::LevelUpMovie() : PoolableClip(ClipFrames::named(AtlasID::UI, levelUpFrames()), 24) {}

std::string LevelUpMovie::poolId() const { return ObjectPoolID::ANIMATION_LEVELUP; }
