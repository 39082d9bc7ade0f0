/*
 * Looks up texture keys in the cars atlas and wraps the resulting picture in a CarBodyView, once
 * for the body and once for the tires. The definition's graphic scale goes on the inner picture,
 * the provider's content scale on the view around it. Where data, textures or the provider are
 * absent, an empty sprite takes the picture's place, so callers still get a view.
 */
#include "factory/CarGraphicsFactory.h"

#include <string>
#include <vector>

#include "model/car/CarDefinition.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "view/car/CarBodyView.h"

namespace {
platform::TexturePtr texture(const std::string& key) {
  TextureProvider* tp = TextureProvider::Instance();
  return tp ? tp->getTexture(AtlasID::CARS, key) : nullptr;
}
float contentScale() { return TextureProvider::Instance() ? TextureProvider::Instance()->scaleFactor() : 1.0f; }
}  // namespace

std::shared_ptr<CarBodyView> CarGraphicsFactory::getCarGraphic(const CarDefinition& def) {
  platform::DisplayObjectPtr picture;
  const auto& body = def.body();
  const std::string path = body && body->gfxPath() ? *body->gfxPath() : std::string();
  // A missing body or a count of zero or less becomes one step, so the key ending in "00" is still
  // tried.
  const int steps = body && body->aniSteps() > 0 ? body->aniSteps() : 1;
  std::vector<platform::TexturePtr> frames;
  // The number is not padded: 12 steps ask for endings "00" to "09", then "010" and "011". A frame
  // without a texture is left out, which shortens the clip.
  for (int i = 0; i < steps; ++i)
    if (auto t = texture(path + "0" + std::to_string(i))) frames.push_back(t);
  if (!frames.empty()) {
    picture = std::make_shared<platform::MovieClip>(std::move(frames), BODY_FPS);
  } else {
    picture = std::make_shared<platform::Sprite>();
  }
  picture->setScale(static_cast<float>(body ? body->gfxScale() : 1.0));
  auto view = std::make_shared<CarBodyView>(picture);
  view->setScale(contentScale());
  return view;
}

std::shared_ptr<CarBodyView> CarGraphicsFactory::getTireGraphic(const CarDefinition& def) {
  platform::DisplayObjectPtr picture;
  const auto& tires = def.tires();
  const auto first = tires.empty() ? nullptr : tires.front();
  if (auto t = first && first->gfxPath() ? texture(*first->gfxPath()) : nullptr) {
    picture = std::make_shared<platform::Image>(t);
  } else {
    picture = std::make_shared<platform::Sprite>();
  }
  picture->setScale(static_cast<float>(first ? first->gfxScale() : 1.0));
  auto view = std::make_shared<CarBodyView>(picture);
  view->setScale(contentScale());
  return view;
}
