/*
 * Switches the world's gravity when a wheel reaches the gadget's sensor. initialize computes the
 * new gravity, places the clip and appends the sensor to a static sequence shared by all gravity
 * gadgets, in which just the front sensor is enabled. onContact applies the gravity, removes the
 * front sensor, arms the next one and plays the closing effects. resetSensorSequence has to run
 * before a new track is built, and the gadgets must be initialized in track order, because the
 * sequence follows the order of those calls.
 */
#include "model/physics/gadgets/GravityGadget.h"

#include <box2d/b2_polygon_shape.h>

#include "context/PhysicsContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/utils/MathHelper.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/VisibleSensorUserData.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "model/physics/gadgets/GadgetGeometry.h"
#include "platform/tween/TweenManager.h"

using G = GadgetGeometry;

GravityGadget::GravityGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom)
    : GadgetTrackModel(std::move(item), indexPosition, isShowRoom) {}

void GravityGadget::resetSensorSequence() { s_sensorSequence.clear(); }

platform::DisplayObjectPtr GravityGadget::getGadgetView() {
  if (!_item || !_item->animationImage()) return nullptr;
  auto clip = GadgetAnimation::takeItemClip(*_item->animationImage());
  clip->setFps(20);
  clip->advanceTime(getAnimationAdvancedTime());
  return clip;
}

void GravityGadget::initialize(CreatedTrackSegment& cts, const TrackData& trackData) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  const G g = G::endFrame(trackData, _indexPosition);
  // The normal has unit length, so the vector has the world's gravity strength as it is at build
  // time.
  _gravityDirection = G::mul(g.n, ctx->gravityStrength());

  const Vec2 along = G::mul(g.d, SENSOR_WIDTH);
  const Vec2 up = G::mul(g.n, SENSOR_HEIGHT);
  // The normal points into the ground, so this vector runs downwards and the body is placed 200 m
  // above the centre point. On level track with the centre at (50, 20) the body sits at (50,
  // -180), and the strip covers x from 50 to 51 and y from -180 to 20.
  const Vec2 corners[4] = {{0, 0}, along, G::add(along, up), up};
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i].Set(static_cast<float>(corners[i].x), static_cast<float>(corners[i].y));
  b2PolygonShape shape;
  shape.Set(pts, 4);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;

  // Without an animation image the view is null; the sensor is still created and works without a
  // picture.
  _gravityView = std::dynamic_pointer_cast<platform::MovieClip>(getGadgetView());
  if (_gravityView) {
    const platform::Rectangle b = GadgetAnimation::ownBounds(*_gravityView);
    // The pivot is the middle of the bottom edge, so the clip stands on the centre point and turns
    // about its foot.
    _gravityView->setPivotX(b.x + b.width / 2);
    _gravityView->setPivotY(b.y + b.height);
    _gravityView->setPosition(static_cast<float>(g.c.x * 30), static_cast<float>(g.c.y * 30));
    _gravityView->setRotation(static_cast<float>(MathHelper::getRotationRad(g.n)));
    // A stand-in for a clip pool the server named but the game lacks belongs
    // to no pool: it goes with the segment's own views.
    if (dynamic_cast<IPoolable*>(_gravityView.get())) {
      cts.pooledVisuals().push_back(_gravityView);
    } else {
      cts.visuals().push_back(_gravityView);
    }
  }

  std::weak_ptr<bool> alive = _alive;
  b2Body* sensor = ctx->addSensor(
      G::sub(g.c, up), fd, {},
      [this, alive](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body*) {
        if (!alive.expired()) onContact(other);
      },
      nullptr, nullptr);
  // Only a sensor that finds the sequence empty stays enabled. Handles left over from an earlier
  // track would leave the first sensor disabled as well.
  if (!s_sensorSequence.empty()) ctx->setBodyEnabled(sensor, false);
  s_sensorSequence.push_back(ctx->handleOf(sensor));
  cts.unhandledBodys().push_back(ctx->handleOf(sensor));
}

void GravityGadget::onContact(PhysicsUserData* other) {
  // Several contacts can arrive before the sensor is gone; the flag lets the first one through.
  if (_triggerd) return;
  auto* wheel = dynamic_cast<VisibleSensorUserData*>(other);
  if (!wheel || wheel->sensorId() != std::string("trigger")) return;
  _triggerd = true;
  PhysicsContext* ctx = PhysicsContext::Instance();
  ctx->setGravity(_gravityDirection);
  if (!s_sensorSequence.empty()) {
    // The front entry is taken to be this gadget's own sensor, which holds because the later ones
    // are still disabled.
    ctx->destroyBody(s_sensorSequence.front());
    s_sensorSequence.erase(s_sensorSequence.begin());
  }
  // The world is locked inside the step: the next sensor is armed right after it.
  if (!s_sensorSequence.empty() && ctx->isLive(s_sensorSequence.front()))
    ctx->setBodyEnabled(s_sensorSequence.front().body, true);

  auto& bus = GlobalEventDispatcher::Instance();
  if (_gravityView) {
    _gravityView->stop();
    _emitThunderData->position = std::make_shared<Vec2>(Vec2{_gravityView->x(), _gravityView->y()});
  }
  _emitThunderData->count = 10;
  bus.dispatchEventWith("tpthunder", false, _emitThunderData);
  bus.dispatchEventWith("ks_garvupda", false, _gravityDirection);

  if (_gravityView) {
    auto* clip = _gravityView.get();
    // The end scale is taken before the clip is enlarged. From a scale of 1 the clip jumps to 1.4,
    // then shrinks to 0.5 while it fades out.
    const double half = clip->scaleX() * 0.5;
    clip->setScale(clip->scaleX() * 1.4f);
    // The tween's accessors hold the raw clip pointer, so dispose must remove the tween before it
    // gives up the view.
    platform::Tween t(clip, 0.7);
    t.animate({[clip] { return static_cast<double>(clip->alpha()); },
               [clip](double v) { clip->setAlpha(static_cast<float>(v)); }, 0.0});
    t.animate({[clip] { return static_cast<double>(clip->scaleX()); },
               [clip](double v) { clip->setScaleX(static_cast<float>(v)); }, half});
    t.animate({[clip] { return static_cast<double>(clip->scaleY()); },
               [clip](double v) { clip->setScaleY(static_cast<float>(v)); }, half});
    platform::TweenManager::instance().add(std::move(t));
  }
}

void GravityGadget::dispose() {
  GadgetTrackModel::dispose();
  _alive.reset();
  if (_gravityView) {
    // Has to come before returnView, otherwise a running tween would go on changing the scale and
    // alpha of a clip that is back in its pool.
    platform::TweenManager::instance().removeTweens(_gravityView.get());
    GadgetAnimation::returnView(_gravityView);
  }
  _gravityView.reset();
  _gravityDirection = Vec2{};
}
