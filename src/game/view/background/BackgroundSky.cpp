#include "view/background/BackgroundSky.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

BackgroundSky::BackgroundSky(double width, double height) : KPanel(width, height) {
  setTouchable(false);
  TextureProvider* tp = TextureProvider::Instance();
  if (!tp) return;
  auto tex = tp->getTexture(AtlasID::RACING, "sky3carbg");
  // The band starts FLOOR_TRAVEL above the panel and ends FLOOR_TRAVEL
  // below the horizon, so it covers the window down to the floor wherever
  // both stand. A tile is the band's height tall and keeps the picture's
  // proportions; tiles repeat only sideways.
  const float bandH = static_cast<float>(HORIZON * height + 2 * FLOOR_TRAVEL);
  const float aspect = tex && tex->height() > 0 ? tex->width() / tex->height() : 1.0f;
  _sky = std::make_shared<platform::TiledImage>(tex, static_cast<float>(width), bandH);
  _sky->setY(static_cast<float>(-FLOOR_TRAVEL));
  _rect = {0, 0, bandH * aspect, bandH};
  _sky->setTileGrid(_rect);
  addChild(_sky);
  auto mask = tp->getImage(AtlasID::RACING, "bgmask");
  mask->setWidth(static_cast<float>(width));
  mask->setHeight(static_cast<float>(height));
  addChild(mask);
}

void BackgroundSky::setCamX(double v) {
  _rect.x += static_cast<float>(v);
  if (_sky) _sky->setTileGrid(_rect);
}

void BackgroundSky::setCamY(double v) {
  if (!_sky) return;
  _sky->setY(static_cast<float>(std::clamp(_sky->y() + v, -FLOOR_TRAVEL, 0.0)));
}
