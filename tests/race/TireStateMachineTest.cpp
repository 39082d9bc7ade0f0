/*
 * Drives the tire state machine with the simulated car of the HeadlessRace fixture. Both tests let
 * the car settle, create the machine, throw the car upward and then follow the change from ground
 * to air. The first lets it land by itself and checks the events and the collision mask; the
 * second ends the flight early with a switch request. The machine reads contacts from the tire
 * controller, so its states advance as raceFrame() steps the world.
 */
#include <box2d/box2d.h>

#include "controller/car/TireController.h"
#include "statemachines/tirestate/TireStateMachine.h"
#include "support/HeadlessRace.h"

TEST_F(HeadlessRace, TireMachineTiresDownThenFlightAndLanding) {
  settle();
  TireStateSharedModel shared = tireShared();
  int disableCb = 0, oata = 0, onata = 0, showAir = 0;
  std::vector<double> airtimes;
  // The listeners go in before the machine is made, because entering its first state already
  // raises "ks_disable_cb".
  bus.addEventListener("ks_disable_cb", [&](platform::Event&) { ++disableCb; });
  bus.addEventListener("oata", [&](platform::Event&) { ++oata; });
  bus.addEventListener("onata", [&](platform::Event&) { ++onata; });
  bus.addEventListener("showairtime", [&](platform::Event&) { ++showAir; });
  bus.addEventListener("addairtime", [&](platform::Event& e) { airtimes.push_back(e.dataAs<double>()); });

  auto tires = StateMachine::make<TireStateMachine>(shared);
  EXPECT_EQ(tires->currentState(), tires->allGround());
  EXPECT_EQ(disableCb, 1);
  for (int f = 0; f < 30; ++f) raceFrame();
  EXPECT_EQ(tires->currentState(), tires->allGround());
  EXPECT_EQ(controllers.tireController()->groundContactCounter(), 2);
  EXPECT_NEAR(car->chassisAngle(), 0.0, 0.05);
  EXPECT_TRUE(view->allTiresDown);
  EXPECT_EQ(car->bodyFixture()->GetFilterData().maskBits, PhysicsContext::DEBRIS_CATEGORY_BIT);

  // Thrown up: the grace ends in its 13th update, then the flight counts.
  for (b2Body* b = ctx()->world()->GetBodyList(); b; b = b->GetNext()) {
    // y points down, so -15 is upward. Chassis and wheels get the same velocity and rise together
    // instead of pulling at their joints. Under gravity 10 the flight lasts roughly 3 s, or 180
    // frames, within the 400 allowed below.
    if (b->GetType() == b2_dynamicBody) b->SetLinearVelocity(b2Vec2(0, -15));
  }
  int delayUpdates = 0;
  for (int f = 0; f < 400 && airtimes.empty(); ++f) {
    raceFrame();
    if (tires->currentState() == tires->allAirDelay()) ++delayUpdates;
  }
  // Thirteen updates in twelve frames: a state entered during the cycle's
  // pass is appended to it and runs in that same frame.
  EXPECT_EQ(delayUpdates, 12);
  EXPECT_EQ(oata, 1);
  EXPECT_EQ(onata, 1);
  ASSERT_EQ(airtimes.size(), 1u);
  EXPECT_GT(airtimes[0], 0.5);
  EXPECT_GE(showAir, 1);
  for (int f = 0; f < 60; ++f) raceFrame();
  EXPECT_EQ(tires->currentState(), tires->allGround());
  // Shut down while the car still exists, since this restores the mask on its body; the fixture's
  // TearDown disposes the car afterwards.
  tires->shutDown();
  EXPECT_EQ(car->bodyFixture()->GetFilterData().maskBits, 0xFFFF);  // "ks_enable_cb" on shut-down
}

#include "core/statemachine/StateMachineDispatcher.h"

TEST_F(HeadlessRace, TimeoutInTheAirCreditsTheAirtimeSoFar) {
  settle();
  TireStateSharedModel shared = tireShared();
  // Longer than the flight of about 3 s, so the airtime below has to come from the request rather
  // than from a regular report.
  shared.airtimeDelay = 5.0;  // far ahead
  shared.airtimeInterval = 1.0;
  shared.airtimeBonus = [](double) { return 0; };
  std::vector<double> airtimes;
  bus.addEventListener("addairtime", [&](platform::Event& e) { airtimes.push_back(e.dataAs<double>()); });
  auto tires = StateMachine::make<TireStateMachine>(shared);
  for (int f = 0; f < 30; ++f) raceFrame();
  // A request on the ground changes nothing.
  StateMachineDispatcher::Instance().sendSwitchStateRequest("firsttouch");
  EXPECT_EQ(tires->currentState(), tires->allGround());
  for (b2Body* b = ctx()->world()->GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_dynamicBody) b->SetLinearVelocity(b2Vec2(0, -15));
  }
  // 40 frames leave room for the grace period of about 13 updates before the flight state.
  for (int f = 0; f < 40 && tires->currentState() != tires->allAir(); ++f) raceFrame();
  ASSERT_EQ(tires->currentState(), tires->allAir());
  // Ten more frames in the air give the credited time a value above 0.
  for (int f = 0; f < 10; ++f) raceFrame();
  // Handled before the call returns: the new state and the credited airtime are checked without
  // another frame.
  StateMachineDispatcher::Instance().sendSwitchStateRequest("firsttouch");
  EXPECT_EQ(tires->currentState(), tires->onTireDown());
  ASSERT_EQ(airtimes.size(), 1u);
  EXPECT_GT(airtimes[0], 0.0);
  EXPECT_LT(airtimes[0], 5.0);
  tires->shutDown();
}
