/*
 * Takes pooled clips and fits them into a square, and lays out circular physics bodies on a ring.
 * getDebrisBodies gets its places from getOrbPositions, so a body's index in the result is also
 * its step round the ring. It needs a live PhysicsContext, while getOrbPositions is plain
 * arithmetic.
 */
#include "factory/ResourceBuildingFactory.h"

#include <cmath>
#include <numbers>

#include <box2d/b2_circle_shape.h>

#include "context/PhysicsContext.h"
#include "core/pool/ObjectPoolID.h"
#include "model/physics/gadgets/GadgetAnimation.h"

std::shared_ptr<PoolableClip> ResourceBuildingFactory::getBuildingView(double size) {
  auto clip = GadgetAnimation::takeClip(ObjectPoolID::ANIMATION_RESOURCEBUILDING);
  GadgetAnimation::fitInto(*clip, size, size);
  return clip;
}

std::shared_ptr<PoolableClip> ResourceBuildingFactory::getDebriesView(double size) {
  auto clip = GadgetAnimation::takeClip(ObjectPoolID::ANIMATION_DEBRIS);
  clip->setFps(24);
  GadgetAnimation::fitInto(*clip, size, size);
  return clip;
}

std::vector<b2Body*> ResourceBuildingFactory::getDebrisBodies(const Vec2& absCenter, double radius, int count,
                                                              double distance) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  std::vector<b2Body*> bodies;
  b2CircleShape circle;
  circle.m_radius = static_cast<float>(radius);
  for (const PositionAndRotation& p : getOrbPositions(absCenter, count, distance)) {
    b2Body* body = ctx->addBody(p.position, circle, 1, 1, 0.2, b2_dynamicBody);
    // A disabled body neither moves nor collides, so the pieces rest on the ring until something
    // enables them.
    ctx->setBodyEnabled(body, false);
    bodies.push_back(body);
  }
  return bodies;
}

std::vector<PositionAndRotation> ResourceBuildingFactory::getOrbPositions(const Vec2& center, int orbCount,
                                                                          double distanceFac) {
  std::vector<PositionAndRotation> out;
  // Also keeps the division below from meeting a zero count.
  if (orbCount <= 0) return out;
  const double step = 2 * std::numbers::pi / orbCount;
  double a = 0;
  for (int k = 0; k < orbCount; ++k) {
    // Sine goes to x and cosine to y, so angle 0 points along positive y. Four positions at
    // distance 10 have the offsets (0, 10), (10, 0), (0, -10) and (-10, 0).
    out.push_back({{center.x + std::sin(a) * distanceFac, center.y + std::cos(a) * distanceFac}, a});
    a += step;
  }
  return out;
}
