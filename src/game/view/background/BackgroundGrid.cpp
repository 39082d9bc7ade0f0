#include "view/background/BackgroundGrid.h"

#include <algorithm>
#include <cmath>

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

BackgroundGrid::BackgroundGrid(double width, double height) : KPanel(width, height) {
  setTouchable(false);
  // The floor runs from its far edge (the horizon, 0.7 of the height) toward
  // the eye; it is made deep enough that its near edge projects a little
  // past the bottom of the panel, so the floor, not the sky, fills the
  // window below the horizon. Twice as wide as the window, so it still
  // fills it where the perspective narrows it.
  const double c = std::cos(TILT), s = std::abs(std::sin(TILT));
  const double f = _floor->focalLength();
  const double reach = (1.0 - HORIZON) * height + NEAR_MARGIN;
  const double depth = std::min(reach * f / (c * f + reach * s), 0.98 * f / s);
  if (TextureProvider* tp = TextureProvider::Instance()) {
    auto tex = tp->getTexture(AtlasID::MISC, "bluegrid");
    _grid = std::make_shared<platform::TiledImage>(tex, static_cast<float>(2 * width), static_cast<float>(depth));
    _grid->setX(static_cast<float>(-width / 2));
    _grid->setTileGrid(_rect);
    _floor->addChild(_grid);
  }
  _floor->setPivotX(static_cast<float>(width / 2));
  _floor->setX(static_cast<float>(width / 2));
  _floor->setRotationX(static_cast<float>(TILT));
  _floor->setTouchable(false);
  _floor->setY(static_cast<float>(HORIZON * height));
  _lowestY = _floor->y();
  addChild(_floor);
}

void BackgroundGrid::setCamX(double v) {
  _rect.x += static_cast<float>(v);
  if (_grid) _grid->setTileGrid(_rect);
}

void BackgroundGrid::setCamY(double v) {
  _floor->setY(static_cast<float>(std::clamp(_floor->y() + v, _lowestY, _lowestY + MAX_Y_DIFF)));
}
