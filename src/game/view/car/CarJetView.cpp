/*
 * Builds a looping flame clip from numbered textures and places it on a car body by shares of the
 * body's half size. The shared animation clock advances the clip, so both dispose and the
 * destructor take it off the clock before it goes. Without textures the view stays an empty
 * sprite.
 */
#include "view/car/CarJetView.h"

#include <cmath>
#include <string>
#include <vector>

#include "model/car/JetDefinition.h"
#include "platform/display/AnimationClock.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

namespace {
// Replaces NaN or infinity, so such a number never reaches a position or scale.
double orDefault(double v, double d) { return std::isfinite(v) ? v : d; }
}  // namespace

CarJetView::CarJetView(const JetDefinition& def, double halfBodyWidth, double halfBodyHeight) {
  std::vector<platform::TexturePtr> frames;
  if (TextureProvider* tp = TextureProvider::Instance(); tp && def.jetGFX()) {
    // Both ends are included, and a number without a texture is skipped rather than leaving a gap.
    for (int n = def.aniStart(); n <= def.aniEnd(); ++n)
      if (auto t = tp->getTexture(AtlasID::CARS, *def.jetGFX() + std::to_string(n))) frames.push_back(t);
  }
  if (!frames.empty()) {
    _clip = std::make_shared<platform::MovieClip>(std::move(frames), JET_FPS);
    addChild(_clip);
    platform::AnimationClock::shared().add(_clip.get());
    _clip->play();
    setPivotX(_clip->width());
    setPivotY(_clip->height() / 2);
  }
  setTouchable(false);
  const double scale = orDefault(def.scale(), 1.0);
  setScaleX(static_cast<float>(3 * scale));
  setScaleY(static_cast<float>(scale));
  // With a half width of 60, an x of -1 puts the jet point at -60.
  setX(static_cast<float>(orDefault(def.x(), 0.0) * halfBodyWidth));
  setY(static_cast<float>(orDefault(def.y(), 0.0) * halfBodyHeight));
}

CarJetView::~CarJetView() {
  if (_clip) platform::AnimationClock::shared().remove(_clip.get());
}

void CarJetView::dispose() {
  if (isDisposed()) return;
  if (_clip) platform::AnimationClock::shared().remove(_clip.get());
  removeChildren(0, -1, true);
  _clip.reset();
  platform::Sprite::dispose();
}
