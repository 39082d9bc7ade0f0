/*
 * Builds a car's bodies and joints in a Box2D world from its definition. The definition is reduced
 * to a flat blueprint, checked, and assembled as one chassis body plus, for each tire, an axle
 * body on a prismatic joint and a wheel on a revolute joint. The checks answer with a reason,
 * empty when the input passes, and run before the first body is made, so a refused car leaves the
 * world as it was. The axle records receive the joints, bodies and one of two suspension laws.
 */
#include "factory/CarFactory.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "context/PhysicsContext.h"
#include "controller/car/DriveParameters.h"
#include "factory/CarRanges.h"
#include "core/logging/Logger.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"

namespace {
constexpr double kHalfPi = std::numbers::pi / 2.0;

bool isNumber(double v) { return std::isfinite(v); }
// Both ends are included; NaN fails the comparisons and so counts as outside.
bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }
std::string text(double v) {
  std::string s = std::to_string(v);
  // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and becomes "0.5". For 100
  // the decimal point stops the erasing, which keeps the zeros before it, and the bare point is
  // then dropped.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Box2D looks at the category and mask bits only when two fixtures have different groups or group
// 0; within one non-zero group the sign of the group decides alone.
b2Filter carFilter(uint16 mask) {
  b2Filter f;
  f.categoryBits = PhysicsContext::CAR_CATEGORY_BIT;
  f.maskBits = mask;
  f.groupIndex = PhysicsContext::CAR_GROUP_INDEX;
  return f;
}
}  // namespace

std::string CarFactory::validate(const CarBlueprint& blueprint) {
  using R = CarRanges;
  const auto& v = blueprint.bodyVerts;
  if (v.size() < 3 || v.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
    return "car body needs 3 to " + std::to_string(b2_maxPolygonVertices) + " vertices, has " +
           std::to_string(v.size());
  }
  // The engine works in float: vertices far out overflow its centroid and
  // inertia sums (and stop the process), so the extent is checked first.
  for (const auto& a : v) {
    if (!isNumber(a.x) || !isNumber(a.y)) return "car body vertex is not a number";
    if (!within(a.x, -R::MAX_BODY_EXTENT, R::MAX_BODY_EXTENT) || !within(a.y, -R::MAX_BODY_EXTENT, R::MAX_BODY_EXTENT))
      return "car body vertex more than " + text(R::MAX_BODY_EXTENT) + " m from the chassis origin";
  }
  // The cross products sum to twice the signed area, and the absolute value below accepts either
  // winding. A box of 0.1 by 0.05 m has 0.005 square metres and is refused.
  double area2 = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % v.size()];
    area2 += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area2) * 0.5 < 0.01) return "car body polygon has no area";
  b2PolygonShape probe;
  std::vector<b2Vec2> pts;
  for (const auto& p : v) pts.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  // Set builds the convex hull and drops points that are not its corners, so a smaller count
  // reveals a dent, a duplicate or a point along a straight edge. The area test comes first
  // because Set needs a real polygon to work on.
  probe.Set(pts.data(), static_cast<int32>(pts.size()));
  if (probe.m_count != static_cast<int32>(pts.size()) || !probe.Validate()) {
    return "car body polygon is not convex";
  }
  if (!isNumber(blueprint.massCenterX) || !isNumber(blueprint.massCenterY)) return "mass centre is not a number";
  if (!isNumber(blueprint.bodyDensity) || blueprint.bodyDensity <= 0) return "body density must be positive";
  if (!isNumber(blueprint.bodyFriction) || !isNumber(blueprint.bodyRestitution) ||
      !isNumber(blueprint.tireRestitution)) {
    return "body material is not a number";
  }
  if (blueprint.bodyDensity > R::MAX_DENSITY) return "body density over " + text(R::MAX_DENSITY);
  if (!within(blueprint.bodyFriction, 0, R::MAX_FRICTION)) return "body friction outside 0 .. " + text(R::MAX_FRICTION);
  if (!within(blueprint.bodyRestitution, 0, R::MAX_RESTITUTION) ||
      !within(blueprint.tireRestitution, 0, R::MAX_RESTITUTION)) {
    return "restitution outside 0 .. " + text(R::MAX_RESTITUTION);
  }
  if (blueprint.tires.empty()) return "car has no tires";
  if (blueprint.tires.size() > static_cast<std::size_t>(R::MAX_TIRES))
    return "car has " + std::to_string(blueprint.tires.size()) + " tires, at most " + std::to_string(R::MAX_TIRES);
  for (const auto& t : blueprint.tires) {
    if (!isNumber(t.physicsRadius) || t.physicsRadius <= 0) return "tire radius must be positive";
    if (!isNumber(t.bodyPositionX) || !isNumber(t.bodyPositionY) || !isNumber(t.density) || !isNumber(t.friction)) {
      return "tire value is not a number";
    }
    if (!within(t.physicsRadius, R::MIN_TIRE_RADIUS, R::MAX_TIRE_RADIUS))
      return "tire radius outside " + text(R::MIN_TIRE_RADIUS) + " .. " + text(R::MAX_TIRE_RADIUS) + " m";
    if (!within(t.bodyPositionX, -R::MAX_BODY_EXTENT, R::MAX_BODY_EXTENT) ||
        !within(t.bodyPositionY, -R::MAX_BODY_EXTENT, R::MAX_BODY_EXTENT)) {
      return "tire more than " + text(R::MAX_BODY_EXTENT) + " m from the chassis origin";
    }
    if (t.density <= 0 || t.density > R::MAX_DENSITY) return "tire density outside 0 .. " + text(R::MAX_DENSITY);
    if (!within(t.friction, 0, R::MAX_FRICTION)) return "tire friction outside 0 .. " + text(R::MAX_FRICTION);
  }
  return {};
}

std::string CarFactory::validateDefinition(const CarDefinition& def) {
  using R = CarRanges;
  // The physical build is checked first; what follows covers the values that the blueprint does
  // not carry.
  if (std::string why = validate(blueprintFrom(def)); !why.empty()) return why;
  // A missing body becomes NaN, so the number test below handles both cases.
  const double rotation = def.body() ? def.body()->rotationForce() : std::nan("");
  if (!isNumber(rotation)) return "rotation force is not a number";
  if (!within(rotation, 0, R::MAX_ROTATION_FORCE)) return "rotation force outside 0 .. " + text(R::MAX_ROTATION_FORCE);
  if (!def.engine()) return "car has no engine";
  if (!def.brakes()) return "car has no brakes";
  const DriveParameters p = driveParametersFrom(def);
  struct Range {
    const char* what;
    double value, min, max;
    bool minOpen;  // the value must be above min
  };
  // An open minimum refuses the bound itself: an engine power of 0 fails, while an engine top
  // power of 0 passes.
  const Range ranges[] = {
      {"engine power", p.maxPower, 0, R::MAX_POWER, true},
      {"engine top power", p.maxPowerOnMaxLevel, 0, R::MAX_POWER, false},
      {"engine power gain", p.accPerSecond, 0, R::MAX_POWER, true},
      {"engine brake", p.engineBrake, 0, 1, false},
      {"brake power", p.brakePower, 0, 1, false},
      {"head-start window start", p.minHeadstart, 0, R::MAX_POWER, false},
      {"head-start window end", p.maxHeadstart, 0, R::MAX_POWER, false},
      {"jetpack force", p.specialPower, 0, R::MAX_JET_FORCE, false},
  };
  for (const Range& r : ranges) {
    if (!isNumber(r.value)) return std::string(r.what) + " is not a number";
    if (!within(r.value, r.min, r.max) || (r.minOpen && r.value <= r.min))
      return std::string(r.what) + " outside " + text(r.min) + " .. " + text(r.max);
  }
  return {};
}

CarChassis CarFactory::assemble(b2World& world, double carPositionX, double carPositionY, const CarBlueprint& blueprint,
                                std::vector<AxleData>& axles, PhysicsContext* context) {
  CarChassis out;
  // With a context, bodies and fixtures are made through it, otherwise directly in the world; the
  // joints below go to the world in both cases.
  auto makeBody = [&](const b2BodyDef& def) { return context ? context->createBody(def) : world.CreateBody(&def); };
  auto makeFixture = [&](b2Body* body, const b2FixtureDef& def) {
    return context ? context->createFixture(body, def) : body->CreateFixture(&def);
  };
  // The result returned here has no body set, which createCar reads as failure.
  if (const std::string why = validate(blueprint); !why.empty()) {
    Logger::LogError("CarFactory: car refused: " + why);
    return out;
  }
  const b2Vec2 carPos(static_cast<float>(carPositionX), static_cast<float>(carPositionY));

  b2BodyDef chassisDef;
  chassisDef.type = b2_dynamicBody;
  chassisDef.position = carPos;
  chassisDef.angle = 0.0f;
  b2Body* chassis = makeBody(chassisDef);

  std::vector<b2Vec2> pts;
  for (const auto& p : blueprint.bodyVerts) {
    pts.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  b2PolygonShape bodyShape;
  bodyShape.Set(pts.data(), static_cast<int32>(pts.size()));
  b2FixtureDef bodyFix;
  bodyFix.shape = &bodyShape;
  bodyFix.density = static_cast<float>(blueprint.bodyDensity);
  bodyFix.friction = static_cast<float>(blueprint.bodyFriction);
  bodyFix.restitution = static_cast<float>(blueprint.bodyRestitution);
  bodyFix.filter = carFilter(0xFFFF);
  out.bodyFixture = makeFixture(chassis, bodyFix);

  // A mass box per wheel, 0.5 m above the wheel centre, touching nothing.
  for (const auto& t : blueprint.tires) {
    b2PolygonShape box;
    // SetAsBox takes half sizes, and the quarter turn lays the long side flat: the box is 2.3 m
    // wide and 0.8 m high. At density 1 each one adds 1.84 kg to the chassis.
    box.SetAsBox(0.4f, 1.15f, b2Vec2(static_cast<float>(t.bodyPositionX), static_cast<float>(t.bodyPositionY - 0.5)),
                 static_cast<float>(kHalfPi));
    // Copying the chassis fixture gives the box the same density, so bodyDensity scales the wheel
    // boxes along with the polygon.
    b2FixtureDef fd = bodyFix;
    fd.shape = &box;
    fd.filter = carFilter(0);
    makeFixture(chassis, fd);
  }
  out.carBody = chassis;

  // Records are matched to tires by position. When the counts agree the existing records are
  // reused and keep their own ids; otherwise they are rebuilt from the blueprint.
  if (axles.size() != blueprint.tires.size()) {
    axles.clear();
    for (const auto& t : blueprint.tires) axles.emplace_back(t.tireId);
  }

  for (std::size_t i = 0; i < blueprint.tires.size(); ++i) {
    const auto& t = blueprint.tires[i];
    const b2Vec2 local(static_cast<float>(t.bodyPositionX), static_cast<float>(t.bodyPositionY));

    b2BodyDef axleDef;
    axleDef.type = b2_dynamicBody;
    // The axle's origin is the car position, while its box is offset to the wheel. Its centre of
    // mass therefore lies at the wheel centre, which is where the suspension joint is anchored.
    axleDef.position = carPos;
    b2Body* axleBody = makeBody(axleDef);
    b2PolygonShape axleBox;
    axleBox.SetAsBox(0.4f, 1.1f, local, static_cast<float>(kHalfPi));
    b2FixtureDef axleFix;
    axleFix.shape = &axleBox;
    // Fixed at 1 whatever the blueprint says, so an axle of 0.8 by 2.2 m weighs 1.76 kg.
    axleFix.density = 1.0f;
    axleFix.friction = 0.0f;
    axleFix.restitution = 0.0f;
    axleFix.filter.groupIndex = PhysicsContext::TRACK_GROUP_INDEX;
    axleFix.filter.maskBits = 0;
    makeFixture(axleBody, axleFix);

    b2PrismaticJointDef pj;
    // The axis is (0, 1) apart from rounding, which is down. Translation is positive when the axle
    // hangs below its rest position and negative when the spring is compressed.
    pj.Initialize(chassis, axleBody, axleBody->GetWorldCenter(),
                  b2Vec2(static_cast<float>(std::cos(kHalfPi)), static_cast<float>(std::sin(kHalfPi))));
    pj.lowerTranslation = -SUSPENSION_TRAVEL;
    pj.upperTranslation = SUSPENSION_TRAVEL;
    pj.enableLimit = true;
    pj.enableMotor = true;
    // The motor is enabled but has no force yet; it acts as a spring once a suspension law has set
    // its force and speed.
    pj.maxMotorForce = 0.0f;
    pj.motorSpeed = 0.0f;
    auto* suspension = static_cast<b2PrismaticJoint*>(world.CreateJoint(&pj));

    b2BodyDef wheelDef;
    wheelDef.type = b2_dynamicBody;
    wheelDef.position = carPos + local;
    // Bullet bodies get continuous collision against moving bodies too, so a fast wheel does not
    // pass through them within one step.
    wheelDef.bullet = true;
    b2Body* wheel = makeBody(wheelDef);
    b2CircleShape circle;
    circle.m_radius = static_cast<float>(t.physicsRadius);
    b2FixtureDef wheelFix;
    wheelFix.shape = &circle;
    wheelFix.density = static_cast<float>(t.density);
    wheelFix.friction = static_cast<float>(t.friction);
    wheelFix.restitution = static_cast<float>(blueprint.tireRestitution);
    wheelFix.filter = carFilter(0xFFFF);
    b2Fixture* tireFixture = makeFixture(wheel, wheelFix);

    b2RevoluteJointDef rj;
    // The wheel hangs on the axle rather than the chassis, so it follows the suspension travel
    // while spinning freely around its own centre.
    rj.Initialize(axleBody, wheel, wheel->GetWorldCenter());
    // The motor speed stays at its default of 0, so until another speed is set the motor resists
    // rolling with up to this torque.
    rj.enableMotor = true;
    rj.maxMotorTorque = WHEEL_MOTOR_TORQUE;
    auto* motor = static_cast<b2RevoluteJoint*>(world.CreateJoint(&rj));

    AxleData& axle = axles[i];
    // Tire order matters: the first tire gets law A, and all later ones get law B.
    axle.setDelegate(i == 0 ? AxleData::SuspensionLaw(&CarFactory::suspensionLawA)
                            : AxleData::SuspensionLaw(&CarFactory::suspensionLawB));
    axle.setAxle(suspension);
    axle.setMotor(motor);
    axle.setAccelerates(t.accelerates);
    axle.setBrakes(t.brakes);
    axle.setTireBody(wheel, tireFixture);
    axle.setAxleBody(axleBody);
  }

  // The definition's centre of mass replaces the one the fixtures give. The
  // engine needs a positive inertia about the new centre; data that breaks
  // this keeps the fixtures' centre and is logged.
  b2MassData md;
  // This has to come after the last chassis fixture, because Box2D recomputes the mass data
  // whenever a fixture with density is added and would discard the centre set here.
  chassis->GetMassData(&md);
  const b2Vec2 c(static_cast<float>(blueprint.massCenterX), static_cast<float>(blueprint.massCenterY));
  // md.I is taken about the body origin, so the parallel axis theorem gives the inertia about the
  // new centre. With mass 10 and I = 50, a centre at (1, 0) leaves 40 and is accepted, while (0,
  // 3) gives -40 and is not.
  const float centreInertia = md.I - md.mass * b2Dot(c, c);
  if (centreInertia > 1e-4f * md.I) {
    md.center = c;
    chassis->SetMassData(&md);
    out.massCenterApplied = true;
  } else {
    Logger::LogError("CarFactory: mass centre too far from the body, kept the body's own");
  }
  return out;
}

// Force grows with the square of the travel: 600 at rest, 800 at 0.5 m either way. The speed
// builds on its previous value, so the law depends on how often it is called: held at t = 0.1 it
// goes from 0 to -0.4, then -0.56, and settles near -0.67.
void CarFactory::suspensionLawA(b2PrismaticJoint& joint) {
  const float t = joint.GetJointTranslation();
  joint.SetMaxMotorForce(600.0f + 800.0f * t * t);
  joint.SetMotorSpeed((joint.GetMotorSpeed() - 10.0f * t) * 0.4f);
}

void CarFactory::suspensionLawB(b2PrismaticJoint& joint) {
  const float t = joint.GetJointTranslation();
  joint.SetMaxMotorForce(600.0f + 800.0f * t * t);
  joint.SetMotorSpeed(-4.0f * t);
}

namespace {
// Replaces NaN alone; an infinite value passes through and is refused by validate.
double orZero(double v) { return std::isnan(v) ? 0.0 : v; }
}  // namespace

CarBlueprint CarFactory::blueprintFrom(const CarDefinition& def) {
  CarBlueprint s;
  // Without a body the vertex list stays empty, which validate refuses. Of the body values only a
  // NaN restitution is replaced by 0; a NaN density or friction is kept so that the check can
  // report it.
  if (const auto& body = def.body()) {
    s.bodyDensity = body->bodyDensity();
    s.bodyFriction = body->bodyFriction();
    s.bodyRestitution = orZero(body->bodyRestitution());
    for (const auto& v : body->bodyVerts()) s.bodyVerts.push_back({v.x, v.y});
    s.massCenterX = body->massCenter().x;
    s.massCenterY = body->massCenter().y;
  }
  s.tireRestitution = def.axles() ? orZero(def.axles()->tireRestitution()) : 0.0;
  for (const auto& t : def.tires()) {
    // Null entries are skipped, so a blueprint index can be lower than the tire's index in the
    // definition.
    if (!t) continue;
    CarBlueprintTire tire;
    tire.tireId = t->tireId().value_or("");
    tire.bodyPositionX = t->bodyPosition().x;
    tire.bodyPositionY = t->bodyPosition().y;
    tire.density = t->density();
    tire.friction = t->friction();
    tire.physicsRadius = t->physicsRadius();
    tire.accelerates = t->accelerates();
    tire.brakes = t->brakes();
    s.tires.push_back(tire);
  }
  return s;
}

std::unique_ptr<CarModel> CarFactory::createCar(b2World& world, double carPositionX, double carPositionY,
                                                std::shared_ptr<CarDefinition> def, double windowWidth,
                                                PhysicsContext* context) {
  if (!def) return nullptr;
  if (const std::string why = validateDefinition(*def); !why.empty()) {
    Logger::LogError("CarFactory: car " + def->dbId().value_or(def->carId().value_or("?")) + " refused: " + why);
    return nullptr;
  }
  const CarBlueprint blueprint = blueprintFrom(*def);
  auto car = std::make_unique<CarModel>(def, windowWidth);
  // The model is made first because assemble writes joints and wheel bodies straight into its axle
  // records.
  const CarChassis chassis = assemble(world, carPositionX, carPositionY, blueprint, car->axleDatas(), context);
  if (!chassis.carBody) return nullptr;
  car->setCarBody(chassis.carBody);
  car->setBodyFixture(chassis.bodyFixture);
  return car;
}

std::unique_ptr<CarModel> CarFactory::createCar(PhysicsContext& context, double carPositionX, double carPositionY,
                                                std::shared_ptr<CarDefinition> def, double windowWidth) {
  // The world is dereferenced below, so a context without one has to be turned away here.
  if (!context.world()) {
    Logger::LogError("CarFactory: no physics world is running");
    return nullptr;
  }
  return createCar(*context.world(), carPositionX, carPositionY, std::move(def), windowWidth, &context);
}
