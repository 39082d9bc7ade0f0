#include <box2d/box2d.h>

#include "controller/car/TireController.h"
#include "core/utils/OccludingBodySidescroller.h"
#include "race/support/HeadlessRace.h"
#include "statemachines/tirestate/TireStateMachine.h"

// The car driving over one long track body: every change of its grid cell
// from cell 3 on switches the ground off and on again within the update, so
// the wheels lose their contacts for a step; the tire machine's grace
// absorbs it and the car is never taken for airborne.
TEST_F(HeadlessRace, BodyGridCellChangesDoNotMakeTheTireMachineThinkTheCarIsAirborne) {
  OccludingBodySidescroller grid([this] { return car->bodyPixelX(); }, 16);
  grid.addChild(ground);
  grid.updateVisibleForced();
  settle();
  TireStateSharedModel shared = tireShared();
  int oata = 0;
  bus.addEventListener("oata", [&](platform::Event&) { ++oata; });
  auto tires = StateMachine::make<TireStateMachine>(shared);
  for (int f = 0; f < 30; ++f) raceFrame();
  ASSERT_EQ(tires->currentState(), tires->allGround());

  // The car is pushed along at an even 15 m/s, so only the grid can take its wheels off the ground.
  auto push = [] {
    for (b2Body* b = ctx()->world()->GetBodyList(); b; b = b->GetNext())
      if (b->GetType() == b2_dynamicBody) b->SetLinearVelocity(b2Vec2(15, b->GetLinearVelocity().y));
  };
  int cellChanges = 0, contactDrops = 0, airborneFrames = 0;
  int lastCell = grid.carCell();
  for (int f = 0; f < 900 && grid.carCell() < 12; ++f) {
    push();
    raceFrame();
    grid.updateVisible();  // the cinema's update, after the world stepped
    if (grid.carCell() != lastCell) {
      lastCell = grid.carCell();
      if (lastCell >= 3) ++cellChanges;
    }
    if (controllers.tireController()->groundContactCounter() == 0) ++contactDrops;
    if (tires->currentState() == tires->allAir()) ++airborneFrames;
  }
  EXPECT_GE(cellChanges, 8);
  EXPECT_GE(contactDrops, 1);  // the switch did reach the wheels
  EXPECT_EQ(airborneFrames, 0);
  EXPECT_EQ(oata, 0);
  EXPECT_TRUE(ground->IsEnabled());
  tires->shutDown();
  grid.dispose();
}
