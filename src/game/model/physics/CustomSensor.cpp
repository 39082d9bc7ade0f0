#include "model/physics/CustomSensor.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "context/PhysicsContext.h"
#include "model/physics/ISensorUserData.h"
#include "platform/events/Guard.h"

namespace {

enum class Phase { Begin, End };

// Calls the record's callback for this phase when it is still set: a callback
// cleared by the other side's call (its record disposed) is skipped.
void call(Phase phase, PhysicsUserData* own, PhysicsUserData* other, b2Body* otherBody, b2Body* ownBody) {
  if (!own) return;
  ISensorUserData* sensor = own->asSensor();
  if (!sensor) return;
  const ContactCallback& cb = phase == Phase::Begin ? sensor->onBeginContactCallback() : sensor->onEndContactCallback();
  if (!cb) return;
  ContactCallback copy = cb;  // the callback may dispose its own record
  platform::guarded("contact callback", [&] { copy(own, other, otherBody, ownBody); });
}

void dispatch(Phase phase, b2Contact* contact) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  if (!ctx) return;
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  // Both records are taken before the first call and kept alive through both.
  std::shared_ptr<PhysicsUserData> recordA = ctx->userDataOf(bodyA);
  std::shared_ptr<PhysicsUserData> recordB = ctx->userDataOf(bodyB);
  call(phase, recordB.get(), recordA.get(), bodyA, bodyB);
  call(phase, recordA.get(), recordB.get(), bodyB, bodyA);
}

}  // namespace

void CustomSensor::BeginContact(b2Contact* contact) { dispatch(Phase::Begin, contact); }

void CustomSensor::EndContact(b2Contact* contact) { dispatch(Phase::End, contact); }
