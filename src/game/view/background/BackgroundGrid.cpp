#include "view/background/BackgroundGrid.h"

#include <algorithm>

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

BackgroundGrid::BackgroundGrid(double width, double height) : KPanel(width, height) {
  setTouchable(false);
  if (TextureProvider* tp = TextureProvider::Instance()) {
    auto tex = tp->getTexture(AtlasID::MISC, "bluegrid");
    // Twice as wide as the window, so the floor still fills it where the
    // perspective narrows it.
    _grid = std::make_shared<platform::TiledImage>(tex, static_cast<float>(2 * width), static_cast<float>(height));
    _grid->setX(static_cast<float>(-width / 2));
    _grid->setBlendMode(platform::BlendMode::Add);
    _grid->setTileGrid(_rect);
    _floor->addChild(_grid);
  }
  _floor->setPivotX(static_cast<float>(width / 2));
  _floor->setX(static_cast<float>(width / 2));
  _floor->setRotationX(static_cast<float>(TILT));
  _floor->setTouchable(false);
  _floor->setY(static_cast<float>(0.7 * height));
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
