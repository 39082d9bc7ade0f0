// The car replies ("getcar" and the list of "getavailablecars"): the reply's
// bounds, the car definition as the game reads it, the copy a ghost recording
// carries read back, the range check a race makes, and a car the check lets
// through built in a physics world and run for a second.
#include <box2d/b2_world.h>

#include "FuzzInput.h"
#include "factory/CarFactory.h"
#include "model/car/CarDefinition.h"
#include "serverapi/ReplyLimits.h"

namespace {

void buildAndRun(const CarDefinition& def) {
  if (!CarFactory::validateDefinition(def).empty()) return;
  b2World world(b2Vec2(0.0f, 10.0f));
  std::vector<AxleData> axles;
  CarChassis chassis = CarFactory::assemble(world, 0.0, 0.0, CarFactory::blueprintFrom(def), axles);
  if (!chassis.carBody) return;
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
}

void readCar(const nlohmann::json& record) {
  auto car = CarDefinition::fromObject(&record);
  if (!car) return;
  (void)car->isValid();
  nlohmann::json ghostCopy;
  car->getAsObject(ghostCopy);
  CarDefinition fromGhost;
  fromGhost.initFromObject(&ghostCopy);
  buildAndRun(*car);
  buildAndRun(fromGhost);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply) return 0;
  if (reply->is_array()) {
    if (!ReplyLimits::cars(*reply).empty()) return 0;
    for (const nlohmann::json& entry : *reply) readCar(entry);
    return 0;
  }
  if (!ReplyLimits::car(*reply).empty()) return 0;
  readCar(*reply);
  return 0;
}
