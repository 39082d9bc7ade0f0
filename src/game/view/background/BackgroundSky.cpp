#include "view/background/BackgroundSky.h"

#include "platform/display/Image.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

BackgroundSky::BackgroundSky(double width, double height) : KPanel(width, height) {
  setTouchable(false);
  TextureProvider* tp = TextureProvider::Instance();
  if (!tp) return;
  auto tex = tp->getTexture(AtlasID::RACING, "sky3carbg");
  _sky = std::make_shared<platform::TiledImage>(tex, static_cast<float>(width), static_cast<float>(height));
  const float tw = static_cast<float>(width / 4);
  const float aspect = tex && tex->height() > 0 ? tex->width() / tex->height() : 1.0f;
  _rect = {0, 0, tw, tw / aspect};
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
  _rect.y += static_cast<float>(v);
  if (_sky) _sky->setTileGrid(_rect);
}
