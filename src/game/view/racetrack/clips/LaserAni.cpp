#include "view/racetrack/clips/LaserAni.h"

#include "core/pool/ObjectPoolID.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "view/racetrack/clips/ClipFrames.h"

// The list holds exactly one name, so front() is valid.
LaserAni::LaserAni() : platform::Image(ClipFrames::named(AtlasID::CARS, {"beamtype2w4"}).front()) {
  if (TextureProvider::Instance()) setScale(TextureProvider::Instance()->scaleFactor());
}

// Clears what a user may have changed, so the next one starts from a neutral beam. The scale from
// the constructor is left alone.
void LaserAni::onReturnedToPool() {
  setRotation(0);
  setAlpha(1);
  setPosition(0, 0);
  setPivotX(0);
  setPivotY(0);
}

std::string LaserAni::poolId() const { return ObjectPoolID::ANIMATION_LASER; }
