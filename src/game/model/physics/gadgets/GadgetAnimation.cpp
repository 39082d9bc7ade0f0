/*
 * Lends views to the gadgets, takes them back, and measures and scales them. Clips come from the
 * object pools and pictures from the atlases, with a plain substitute when a source is not there.
 */
#include "model/physics/gadgets/GadgetAnimation.h"

#include <algorithm>

#include "core/logging/Logger.h"
#include "core/pool/ObjectPoolProvider.h"
#include "platform/display/Sprite.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

std::shared_ptr<PoolableClip> GadgetAnimation::takeClip(const std::string& poolId) {
  return ObjectPoolProvider::Instance().getNextObjectFromPoolAs<PoolableClip>(poolId);
}

platform::MovieClipPtr GadgetAnimation::takeItemClip(const std::string& poolId) {
  if (ObjectPoolProvider::Instance().hasPool(poolId)) {
    if (auto clip = takeClip(poolId)) return clip;
  }
  Logger::LogError("GadgetAnimation: no clip pool " + poolId + ", the fallback picture stands in");
  std::vector<platform::TexturePtr> frames;
  TextureProvider* textures = TextureProvider::Instance();
  if (textures && textures->getAtlas(AtlasID::RACING)) frames.push_back(textures->getTexture(AtlasID::RACING, poolId));
  auto still = std::make_shared<platform::MovieClip>(std::move(frames));
  if (textures) still->setScale(textures->scaleFactor());
  return still;
}

void GadgetAnimation::returnView(const platform::DisplayObjectPtr& view) {
  if (!view) return;
  // The view leaves the display before it goes back, so the pool never hands out a clip that still
  // hangs under its old parent.
  view->removeFromParent();
  returnToPool(view);
}

platform::DisplayObjectPtr GadgetAnimation::picture(const std::string& atlasId, const std::string& name) {
  if (TextureProvider* tp = TextureProvider::Instance()) {
    if (tp->getAtlas(atlasId)) return tp->getImage(atlasId, name);
  }
  return std::make_shared<platform::Sprite>();
}

// Measuring a view in its own coordinate space leaves out its current scale, so fitInto can set an
// absolute scale and may be called repeatedly.
platform::Rectangle GadgetAnimation::ownBounds(platform::DisplayObject& view) { return view.getBounds(&view); }

void GadgetAnimation::centrePivot(platform::DisplayObject& view) {
  const platform::Rectangle b = ownBounds(view);
  // The content need not start at zero: x = -10 with a width of 40 puts the pivot at 10.
  view.setPivotX(b.x + b.width / 2);
  view.setPivotY(b.y + b.height / 2);
}

void GadgetAnimation::fitInto(platform::DisplayObject& view, double w, double h) {
  const platform::Rectangle b = ownBounds(view);
  if (b.width <= 0 || b.height <= 0) return;
  // The smaller ratio wins: a 120 × 40 view in a 60 × 60 box gets min(0.5, 1.5) = 0.5 and shows as
  // 60 × 20.
  view.setScale(static_cast<float>(std::min(w / b.width, h / b.height)));
}

bool GadgetAnimation::returnToPool(const platform::DisplayObjectPtr& object) {
  auto* pooled = dynamic_cast<IPoolable*>(object.get());
  // A null object fails the cast as well and returns false.
  if (!pooled || !ObjectPoolProvider::Instance().hasPool(pooled->poolId())) return false;
  ObjectPoolProvider::Instance().freeObjectFromPool(pooled);
  return true;
}
