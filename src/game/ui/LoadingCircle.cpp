/*
 * Draws a fraction as two copies of a half ring, each turned about the centre of the box, with a
 * clip that hides what should not show yet. One call sets visibility, clip and both angles
 * together, as they only give a correct ring in combination.
 */
#include "ui/LoadingCircle.h"

#include <algorithm>
#include <cmath>

#include "core/utils/MathHelper.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"

LoadingCircle::LoadingCircle(const std::string& overrideImg) {
  const std::string name = overrideImg.empty() ? "loadingcircle_whiteleft" : overrideImg;
  TextureProvider& tp = *TextureProvider::Instance();
  _second = tp.getImage(AtlasID::RACING, name);
  _first = tp.getImage(AtlasID::RACING, name);
  _w = _first->width();
  _h = _first->height();
  for (auto& img : {_second, _first}) {  // the second half lies below the first
    ScaleHelper::setPivotToCenter(*img);
    img->setPosition(_w / 2, _h / 2);
    addChild(img);
  }
  setPercent(0);
}

void LoadingCircle::setPercent(double fraction) {
  const double f = std::clamp(fraction, 0.0, 1.0);
  _whole = f > 0.5;
  _second->setVisible(_whole);
  // At 0.25 the first half is turned a quarter, covers the top, and the right-hand clip leaves the
  // top right quarter. At 0.75 the first rests at PI over the right side while the second, at 1.5
  // PI, covers the bottom, giving three quarters.
  setClipRect(_whole ? platform::Rectangle{0, 0, _w, _h} : platform::Rectangle{_w / 2, 0, _w / 2, _h});
  const double a = MathHelper::TWO_PI * f;
  _first->setRotation(static_cast<float>(std::min(std::max(a, 0.0), MathHelper::PI)));
  _second->setRotation(static_cast<float>(std::min(std::max(a, MathHelper::PI), MathHelper::TWO_PI)));
}

void LoadingCircle::dispose() {
  removeChildren(0, -1, true);
  platform::Sprite::dispose();
}
