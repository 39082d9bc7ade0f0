/*
 * Takes the picture out of a collected coin's event, moves it into the container and tweens it to
 * a fixed target. _animatedDO holds a shared reference for the length of the flight, and release
 * ends that hold, whether the tween completes or dispose cuts it short. Pooled pictures go back to
 * their pool, while others are disposed.
 */
#include "controller/GadgetAnimationController.h"

#include <algorithm>

#include "core/pool/IPoolable.h"
#include "core/pool/ObjectPoolProvider.h"
#include "model/physics/gadgets/GadgetCollectData.h"
#include "platform/display/Animatable.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/TweenManager.h"

// The target is a share of the window: 960 by 640 gives (864, 32).
GadgetAnimationController::GadgetAnimationController(const RaceServices& services,
                                                     platform::DisplayObjectContainer* container, double windowWidth,
                                                     double windowHeight)
    : _container(container),
      _coinTarget{static_cast<float>(0.9 * windowWidth), static_cast<float>(0.05 * windowHeight)} {
  _listeners.listen(services.bus, "gadgetcollected", [this](platform::Event& e) {
    const auto* data = std::any_cast<std::shared_ptr<GadgetCollectData>>(&e.data);
    if (!data || !*data || !(*data)->item || !(*data)->emitterHook) return;
    if ((*data)->item->subType() != "coin") return;
    startFlight((*data)->emitterHook);
  });
}

GadgetAnimationController::~GadgetAnimationController() { dispose(); }

void GadgetAnimationController::startFlight(const platform::DisplayObjectPtr& picture) {
  if (!_container || _disposed) return;
  // The position is measured in the container's coordinates while the picture still has its old
  // parent. After addChild that relation would be lost and the coin would jump.
  const platform::Rectangle bounds = picture->getBounds(_container);
  picture->setX(bounds.x);
  picture->setY(bounds.y);
  _container->addChild(picture);  // takes it out of the track view; scale and rotation stay
  _animatedDO.push_back(picture);
  // The tween works on a raw pointer, which stays valid because _animatedDO holds the picture and
  // release removes the tweens before dropping it.
  platform::DisplayObject* p = picture.get();
  platform::Tween flight(p, FLIGHT_SECONDS);
  flight.animate(
      {[p] { return static_cast<double>(p->x()); }, [p](double v) { p->setX(static_cast<float>(v)); }, _coinTarget.x});
  flight.animate(
      {[p] { return static_cast<double>(p->y()); }, [p](double v) { p->setY(static_cast<float>(v)); }, _coinTarget.y});
  // A weak reference keeps the tween from owning the picture.
  std::weak_ptr<platform::DisplayObject> weak = picture;
  flight.onComplete = [this, weak] {
    if (auto pic = weak.lock()) release(pic);
  };
  platform::TweenManager::instance().add(std::move(flight));
}

void GadgetAnimationController::release(const platform::DisplayObjectPtr& picture) {
  platform::TweenManager::instance().removeTweens(picture.get());
  auto* pooled = dynamic_cast<IPoolable*>(picture.get());
  // Only an unpooled clip is taken off its clock here, and only an unpooled picture is disposed
  // below, since a pooled one must stay usable.
  if (pooled) {
    ObjectPoolProvider::Instance().freeObjectFromPool(pooled);
  } else if (auto* clip = dynamic_cast<platform::Animatable*>(picture.get()); clip && clip->clock()) {
    clip->clock()->remove(clip);
  }
  if (picture->parent()) {
    picture->removeFromParent();
    if (!pooled) picture->dispose();
  }
  // The erase comes last because it may drop the final owner. Callers pass a reference from
  // outside this list, as erasing shifts its elements.
  _animatedDO.erase(std::remove(_animatedDO.begin(), _animatedDO.end(), picture), _animatedDO.end());
}

void GadgetAnimationController::dispose() {
  if (_disposed) return;
  _disposed = true;
  _listeners.clear();
  auto inFlight = _animatedDO;  // release edits the list
  for (auto& picture : inFlight) release(picture);
  _animatedDO.clear();
  _container = nullptr;
}
