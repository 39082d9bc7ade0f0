#pragma once
#include <memory>
#include <string>
#include <vector>

#include "factory/CarBlueprint.h"
#include "model/physics/AxleData.h"

class b2Body;
class CarDefinition;
class CarModel;
class PhysicsContext;
class b2Fixture;
class b2World;
class b2PrismaticJoint;

// What the assembly leaves in the world for one car.
struct CarChassis {
  b2Body* carBody = nullptr;
  b2Fixture* bodyFixture = nullptr;  // the chassis polygon, created first
  // Whether the definition's centre of mass was used (false: it would have
  // made the rotational inertia vanish and the polygon's own centre stays).
  bool massCenterApplied = false;
};

// Builds a car in a physics world: a chassis with the body polygon and one
// mass box per wheel, and per wheel an axle body on a sliding suspension and
// a wheel on a motor joint.
class CarFactory {
 public:
  static constexpr float SUSPENSION_TRAVEL = 0.5f;  // m either way
  static constexpr float WHEEL_MOTOR_TORQUE = 10000.0f;

  // Car data comes from the server and other players: a polygon the engine
  // cannot take, a wheel without a radius or non-finite numbers are refused
  // with a reason; an empty text means the car can be built.
  static std::string validate(const CarBlueprint& blueprint);
  // The whole car: its physical build as above, then the drive (engine,
  // brakes, rotation force, jetpack), each value inside CarRanges.
  static std::string validateDefinition(const CarDefinition& def);

  // Builds the car with the chassis origin at carPosition (m). Fills axles
  // (one per tire, in order, matched by tire id when the list already holds
  // records). Returns a chassis without body when validate() refuses.
  // With a physics context the bodies are made through it (live set, first
  // fixtures); the world must be the context's.
  static CarChassis assemble(b2World& world, double carPositionX, double carPositionY, const CarBlueprint& blueprint,
                             std::vector<AxleData>& axles, PhysicsContext* context = nullptr);

  // The physical build of a definition (restitutions the data leaves out are 0).
  static CarBlueprint blueprintFrom(const CarDefinition& def);

  // Builds the car of a definition with the chassis origin at carPosition
  // (m). Null (and a log line) when the definition cannot be built.
  static std::unique_ptr<CarModel> createCar(b2World& world, double carPositionX, double carPositionY,
                                             std::shared_ptr<CarDefinition> def, double windowWidth = 960.0,
                                             PhysicsContext* context = nullptr);
  // In the running physics world of the context.
  static std::unique_ptr<CarModel> createCar(PhysicsContext& context, double carPositionX, double carPositionY,
                                             std::shared_ptr<CarDefinition> def, double windowWidth = 960.0);

  // Suspension law of the definition's first tire: carries over 40 % of its
  // last speed command.
  static void suspensionLawA(b2PrismaticJoint& joint);
  // Suspension law of every other tire.
  static void suspensionLawB(b2PrismaticJoint& joint);
};
