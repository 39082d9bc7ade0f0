/*
 * Repositions a car's bodies directly instead of by forces. The teleport first moves all parts
 * rigidly, then measures the wheels at their new places and applies one common lift; the revive
 * moves the chassis alone. Both must run outside a world step, since Box2D does not allow
 * SetTransform while the world is locked.
 */
#include "controller/car/CarPlacement.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/physics/AxleData.h"

namespace {
void moveBy(b2Body* body, const b2Transform& from, const b2Transform& to) {
  if (!body) return;
  // The body's pose relative to the chassis stays what it was.
  const b2Vec2 local = b2MulT(from, body->GetPosition());
  const float relAngle = body->GetAngle() - from.q.GetAngle();
  body->SetTransform(b2Mul(to, local), to.q.GetAngle() + relAngle);
  body->SetLinearVelocity(b2Vec2_zero);
  body->SetAngularVelocity(0.0f);
  body->SetAwake(true);
}

void lift(b2Body* body, float dy) {
  if (!body) return;
  body->SetTransform(body->GetPosition() - b2Vec2(0.0f, dy), body->GetAngle());
}
}  // namespace

void CarPlacement::headStartTeleport(b2Body& chassis, std::vector<AxleData>& axles, double targetX, double targetY,
                                     const SurfaceY& surfaceY) {
  // A copy of the old pose: GetTransform() returns a reference, which would change as soon as the
  // chassis itself is moved.
  const b2Transform from = chassis.GetTransform();
  b2Transform to;
  to.Set(b2Vec2(static_cast<float>(targetX), static_cast<float>(targetY)), 0.0f);
  for (auto& a : axles) {
    moveBy(a.axleBody(), from, to);
    moveBy(a.tireBody(), from, to);
  }
  moveBy(&chassis, from, to);

  if (!surfaceY) return;
  double raise = 0.0;
  for (auto& a : axles) {
    b2Body* wheel = a.tireBody();
    if (!wheel || !a.tireFixture()) continue;
    const double radius = a.tireFixture()->GetShape()->m_radius;
    const std::optional<double> surface = surfaceY(wheel->GetPosition().x, wheel->GetPosition().y);
    if (!surface || !std::isfinite(*surface)) continue;
    // With y down, a wheel's bottom is y + radius. A wheel at 21 with radius 0.5 over a surface at
    // 21.2 needs 0.3; the largest need is used for the whole car, so its parts keep their places
    // relative to each other.
    raise = std::max(raise, wheel->GetPosition().y + radius - *surface);
  }
  if (raise <= 0.0) return;
  const float dy = static_cast<float>(raise);
  lift(&chassis, dy);
  for (auto& a : axles) {
    lift(a.axleBody(), dy);
    lift(a.tireBody(), dy);
  }
}

void CarPlacement::reviveReset(b2Body& chassis, std::vector<AxleData>& axles) {
  chassis.SetTransform(chassis.GetPosition() - b2Vec2(0.0f, static_cast<float>(REVIVE_LIFT)), chassis.GetAngle());
  chassis.SetAngularVelocity(0.0f);
  // Half a turn on top of the current angle rights the car but keeps its tilt: 3.0 becomes about
  // 6.14, just short of a full turn.
  chassis.SetTransform(chassis.GetPosition(), chassis.GetAngle() + static_cast<float>(std::numbers::pi));
  chassis.SetAngularVelocity(0.0f);
  chassis.SetLinearVelocity(b2Vec2_zero);
  chassis.SetAwake(true);
  for (auto& a : axles) {
    if (a.axleBody()) a.axleBody()->SetAwake(true);
    if (a.tireBody()) a.tireBody()->SetAwake(true);
  }
}
