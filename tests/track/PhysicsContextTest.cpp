/*
 * Drives the shared physics context frame by frame through a test update cycle, then inspects the
 * Box2D world, the user-data records and the attached views. A test starts the world, adds bodies
 * through the context, runs frames and compares the state before and after. Destroying a body only
 * queues it, so a stepping frame or an updateOnce must follow before counts, contact ends or view
 * releases can be checked. Gravity is positive in y, so a falling body gains y and the ground lies
 * at a larger y than what rests on it. Views receive positions in world units times 30.
 */
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_polygon_shape.h>

#include "PhysicsFixture.h"
#include "core/logging/Logger.h"
#include "model/physics/InvisibleSensorUserData.h"
#include "model/physics/PolygonHelper.h"
#include "model/physics/TrackPartUserData.h"
#include "model/physics/ViewUserData.h"
#include "model/physics/VisibleSensorUserData.h"

namespace {

// Goes through the context rather than the raw world, so the ball counts in bodyCount and can be
// queued for destruction. The circle may live on the stack because a Box2D fixture keeps its own
// clone of the shape.
b2Body* dynamicBall(const Vec2& at, double radius = 0.5) {
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position.Set(static_cast<float>(at.x), static_cast<float>(at.y));
  b2Body* body = PhysicsContext::Instance()->createBody(bd);
  b2CircleShape circle;
  circle.m_radius = static_cast<float>(radius);
  b2FixtureDef fd;
  fd.shape = &circle;
  fd.density = 1;
  PhysicsContext::Instance()->createFixture(body, fd);
  return body;
}

// hx and hy are half extents around the centre: staticBox({0, 1}, 10, 0.5) spans y 0.5 to 1.5, so
// its top edge just meets a default ball centred at the origin.
b2Body* staticBox(const Vec2& at, double hx, double hy, double friction = 0.5) {
  b2PolygonShape box;
  box.SetAsBox(static_cast<float>(hx), static_cast<float>(hy));
  b2FixtureDef fd;
  fd.shape = &box;
  fd.friction = static_cast<float>(friction);
  return PhysicsContext::Instance()->addBody2(at, 0, fd, b2_staticBody);
}

// Several records write into one list, so a test can compare the order of calls across records as
// well as their number.
struct CallLog {
  std::vector<std::string> calls;
  // The callback keeps a pointer to this log, so the log must stay alive and in place while
  // contacts can still report. The name "wheel" is logged as "wheel+" on begin and "wheel-" on
  // end.
  ContactCallback make(const std::string& name, bool begin) {
    return [this, name, begin](PhysicsUserData*, PhysicsUserData*, b2Body*, b2Body*) {
      calls.push_back(name + (begin ? "+" : "-"));
    };
  }
  int count(const std::string& entry) const { return static_cast<int>(std::count(calls.begin(), calls.end(), entry)); }
};

}  // namespace

TEST_F(PhysicsFixture, WorldStartsOnceRegistersAndReadsGravityAtStart) {
  ctx()->startPhysics(true);
  EXPECT_TRUE(ctx()->isRunning());
  EXPECT_TRUE(cycle.contains(ctx()));
  EXPECT_FLOAT_EQ(ctx()->world()->GetGravity().y, 10);
  EXPECT_TRUE(ctx()->world()->GetAllowSleeping());
  EXPECT_FALSE(ctx()->world()->GetContinuousPhysics());
  // The refused second start throws after logging and leaves the running world in place; the
  // gravity check further down still reads from it.
  EXPECT_THROW(ctx()->startPhysics(true), LogCrashError);
  EXPECT_TRUE(logged("PhysicsManager is already initialised. Dispose before reinitialising"));

  // The new strength is only stored while a world runs: that world stays at 10, and the one
  // started after stopPhysics gets 20.
  ctx()->setGravityStrength(20);
  EXPECT_FLOAT_EQ(ctx()->world()->GetGravity().y, 10);
  ctx()->stopPhysics();
  EXPECT_FALSE(ctx()->isRunning());
  EXPECT_EQ(ctx()->world(), nullptr);
  EXPECT_FALSE(cycle.contains(ctx()));
  ctx()->stopPhysics();  // harmless without a world
  ctx()->startPhysics(false);
  EXPECT_FLOAT_EQ(ctx()->world()->GetGravity().y, 20);
  // SetUp has already made sure that an instance exists, so a further init must be refused.
  EXPECT_THROW(PhysicsContext::init(), LogCrashError);
}

// startPhysics(false) creates a world that frames do not step. The destroy queue is worked off
// along with a step, so the doomed body still counts after the second frame.
TEST_F(PhysicsFixture, SteppingOffMovesNothingAndKeepsQueuedBodies) {
  ctx()->startPhysics(false);
  b2Body* ball = dynamicBall({0, 0});
  b2Body* doomed = dynamicBall({5, 0});
  cycle.runFrame();
  EXPECT_EQ(ball->GetPosition().y, 0);
  ctx()->destroyBody(doomed);
  cycle.runFrame();
  EXPECT_EQ(ctx()->bodyCount(), 2u);

  // One manual step moves the ball and empties the queue, yet leaves stepping switched off for
  // later frames.
  ctx()->updateOnce();
  EXPECT_EQ(ctx()->bodyCount(), 1u);
  EXPECT_GT(ball->GetPosition().y, 0);
  EXPECT_FALSE(ctx()->isUpdating());

  ctx()->toggleUpdating(true);
  const float y = ball->GetPosition().y;
  cycle.runFrame();
  EXPECT_GT(ball->GetPosition().y, y);
}

TEST_F(PhysicsFixture, BodiesAndSensorsGetTheirFilterAndRecords) {
  ctx()->startPhysics(true);
  b2CircleShape circle;
  circle.m_radius = 3;
  b2Body* building = ctx()->addBody({4, 5}, circle, 1, 0.5, 1, b2_staticBody);
  const b2Filter& f = building->GetFixtureList()->GetFilterData();
  EXPECT_EQ(f.categoryBits, PhysicsContext::DEBRIS_CATEGORY_BIT);
  // A mask with all 16 bits set accepts every category, and group index 0 leaves the decision to
  // category and mask.
  EXPECT_EQ(f.maskBits, 0xFFFF);
  EXPECT_EQ(f.groupIndex, 0);
  EXPECT_EQ(ctx()->userDataOf(building), nullptr);

  auto view = std::make_shared<FakeView>();
  b2PolygonShape box;
  box.SetAsBox(1, 1);
  b2FixtureDef fd;
  fd.shape = &box;
  // addSensor marks the caller's own fixture definition as a sensor, so the reuse of fd for the
  // second sensor starts with that flag already set.
  b2Body* coin = ctx()->addSensor({2, 3}, fd, std::any(), nullptr, nullptr,
                                  std::make_shared<BodyToDisplayObjectAdapter>(view, ""));
  EXPECT_TRUE(fd.isSensor);
  EXPECT_TRUE(coin->GetFixtureList()->IsSensor());
  // The view gets its pose on creation, before any frame has run: 2 * 30 = 60 and 3 * 30 = 90.
  EXPECT_EQ(view->x, 60);
  EXPECT_EQ(view->y, 90);
  EXPECT_EQ(ctx()->userDataOf(coin)->tag(), "visibleSensor");

  // Without an adapter there is nothing to show, and the context attaches the plain sensor record
  // instead of the visible one.
  b2Body* finish = ctx()->addSensor({0, 0}, fd, std::any(), nullptr, nullptr, nullptr);
  EXPECT_EQ(ctx()->userDataOf(finish)->type(), PhysicsUserData::SENSOR_DATA);
  // Ids keep counting across records.
  EXPECT_GT(ctx()->userDataOf(finish)->id(), ctx()->userDataOf(coin)->id());
}

TEST_F(PhysicsFixture, ContactsCallFixtureBFirstAndEveryBeginEndsOnce) {
  ctx()->startPhysics(true);
  CallLog log;
  b2PolygonShape box;
  box.SetAsBox(2, 2);
  b2FixtureDef fd;
  fd.shape = &box;
  b2Body* sensor =
      ctx()->addSensor({0, 0}, fd, std::any(), log.make("sensor", true), log.make("sensor", false), nullptr);
  // The ball starts inside the 4 x 4 sensor box, so the first step already reports the contact to
  // both records.
  b2Body* wheel = dynamicBall({0, 0});
  auto wheelRecord = std::make_shared<VisibleSensorUserData>(nullptr, std::any(wheel), log.make("wheel", true),
                                                             log.make("wheel", false));
  wheelRecord->setSensorId("trigger");
  ctx()->setUserData(wheel, wheelRecord);

  cycle.runFrame();
  ASSERT_EQ(log.calls.size(), 2u);
  b2Contact* contact = ctx()->world()->GetContactList();
  ASSERT_NE(contact, nullptr);
  // Box2D decides which fixture becomes A and which B, so the expected order is read from the
  // contact instead of being assumed.
  const bool sensorIsB = contact->GetFixtureB()->GetBody() == sensor;
  EXPECT_EQ(log.calls[0], sensorIsB ? "sensor+" : "wheel+");
  EXPECT_EQ(log.calls[1], sensorIsB ? "wheel+" : "sensor+");

  // Destroying the sensor ends the contact for both sides, once.
  ctx()->destroyBody(sensor);
  // The second request for the same body must collapse into the first; otherwise the body would be
  // destroyed twice when the queue is worked off.
  ctx()->destroyBody(sensor);
  cycle.runFrame();
  EXPECT_EQ(log.count("wheel+"), 1);
  EXPECT_EQ(log.count("wheel-"), 1);
  EXPECT_EQ(log.count("sensor-"), 1);
  EXPECT_FALSE(ctx()->isLive(sensor));
}

TEST_F(PhysicsFixture, SwitchesAskedForInsideTheStepApplyRightAfterIt) {
  ctx()->startPhysics(true);
  CallLog log;
  b2PolygonShape box;
  box.SetAsBox(2, 2);
  b2FixtureDef fd;
  fd.shape = &box;
  // Sits 20 units from the ball, so it takes no part in the contact that triggers the switch.
  b2Body* next = ctx()->addSensor({20, 0}, fd, std::any(), nullptr, nullptr, nullptr);
  ctx()->setBodyEnabled(next, false);
  EXPECT_FALSE(next->IsEnabled());  // outside a step: at once
  b2Body* wheel = dynamicBall({0, 0});
  b2Body* sensor = nullptr;
  bool lockedInside = false;
  sensor = ctx()->addSensor(
      {0, 0}, fd, std::any(),
      [&](PhysicsUserData*, PhysicsUserData*, b2Body*, b2Body* own) {
        // Contact callbacks run while Box2D has the world locked, and a locked world does not
        // accept enabling, disabling or moving bodies. The context therefore has to hold these
        // three requests back until the step returns.
        lockedInside = ctx()->isWorldLocked();
        ctx()->setBodyEnabled(own, false);
        ctx()->setBodyEnabled(next, true);
        ctx()->setBodyTransform(next, {30, 1}, 0.5);
        EXPECT_TRUE(own->IsEnabled());  // still on until the step is over
      },
      log.make("sensor", false), nullptr);
  ctx()->setUserData(wheel, std::make_shared<VisibleSensorUserData>(nullptr, std::any(), log.make("wheel", true),
                                                                    log.make("wheel", false)));
  cycle.runFrame();
  EXPECT_TRUE(lockedInside);
  EXPECT_FALSE(sensor->IsEnabled());
  EXPECT_TRUE(next->IsEnabled());
  EXPECT_FLOAT_EQ(next->GetPosition().x, 30);
  // Switching off ended the touching contact for the wheel.
  EXPECT_EQ(log.count("wheel+"), 1);
  // A disabled body loses its contacts, so the wheel must hear the end although neither body was
  // destroyed or moved apart.
  EXPECT_EQ(log.count("wheel-"), 1);
}

TEST_F(PhysicsFixture, AStaleHandleNeverDestroysANewerBody) {
  ctx()->startPhysics(true);
  b2Body* coin = dynamicBall({0, 0});
  // The handle is taken while the coin is alive. It has to carry more than the address, because
  // the next body may be allocated at the same place and must not be mistaken for the coin.
  const BodyHandle old = ctx()->handleOf(coin);
  ctx()->destroyBody(old);
  cycle.runFrame();
  EXPECT_FALSE(ctx()->isLive(old));
  b2Body* debris = dynamicBall({0, 0});  // may reuse the freed memory
  ctx()->destroyBody(old);
  cycle.runFrame();
  EXPECT_TRUE(ctx()->isLive(debris));
  EXPECT_EQ(ctx()->bodyCount(), 1u);
}

TEST_F(PhysicsFixture, FrictionChangeReachesTouchingContactsAndFirstFixtureIsKept) {
  ctx()->startPhysics(true);
  staticBox({0, 1}, 10, 0.5, 1.0);
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position.Set(0, 0);
  b2Body* car = ctx()->createBody(bd);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.density = 1;
  fd.friction = 1;
  b2Fixture* chassis = ctx()->createFixture(car, fd);
  // With an empty mask the second fixture collides with nothing, so the contact examined below can
  // only belong to the chassis.
  fd.filter.maskBits = 0;
  ctx()->createFixture(car, fd);  // a mass box made later with the same material
  EXPECT_EQ(ctx()->firstFixture(car), chassis);
  EXPECT_NE(car->GetFixtureList(), chassis);  // the engine lists it last

  for (int i = 0; i < 30; ++i) cycle.runFrame();
  b2Contact* contact = ctx()->world()->GetContactList();
  ASSERT_NE(contact, nullptr);
  EXPECT_FLOAT_EQ(contact->GetFriction(), 1.0f);
  // Box2D stores the mixed friction in a contact when it is created and does not refresh it when a
  // fixture changes. The mix is the root of the product: sqrt(1 * 1) = 1 before, sqrt(0 * 1) = 0
  // after, provided the context updates the touching contacts too.
  ctx()->setFixtureFriction(chassis, 0.0);
  EXPECT_FLOAT_EQ(contact->GetFriction(), 0.0f);
}

TEST_F(PhysicsFixture, TeleportWakesASleepingBody) {
  ctx()->startPhysics(true);
  staticBox({0, 1}, 10, 0.5);
  b2Body* ball = dynamicBall({0, 0});
  // Box2D lets a body sleep only after it has rested for a while, so the loop waits for that and
  // gives up after 240 frames.
  for (int i = 0; i < 240 && ball->IsAwake(); ++i) cycle.runFrame();
  ASSERT_FALSE(ball->IsAwake());
  // Box2D's own transform call does not wake a body. A ball left asleep would hang at y = -4,
  // since sleeping bodies are not moved by gravity.
  ctx()->setBodyTransform(ball, {3, -4}, 0);
  EXPECT_TRUE(ball->IsAwake());
  cycle.runFrame();
  EXPECT_GT(ball->GetPosition().y, -4);
}

TEST_F(PhysicsFixture, PosesReachViewsAndReleasesFollowTheRecordKind) {
  ctx()->startPhysics(true);
  auto fallingView = std::make_shared<FakeView>();
  b2Body* plank = dynamicBall({1, 0});
  auto adapter = std::make_shared<BodyToDisplayObjectAdapter>(fallingView, "bridgesegment");
  // The offset is added to the body angle on the way to the view. The spin set below makes the
  // angle itself non-zero, so both parts of the sum are tested.
  adapter->setRotationOffset(0.25);
  auto plankRecord = std::make_shared<ViewUserData>(adapter);
  ctx()->setUserData(plank, plankRecord);
  plank->SetAngularVelocity(2);
  cycle.runFrame();
  EXPECT_DOUBLE_EQ(fallingView->x, plank->GetPosition().x * 30.0);
  EXPECT_DOUBLE_EQ(fallingView->y, plank->GetPosition().y * 30.0);
  EXPECT_DOUBLE_EQ(adapter->rotation(), plank->GetAngle() + 0.25);
  EXPECT_DOUBLE_EQ(*adapter->rotationVel(), plank->GetAngularVelocity());

  // The destroy queue releases the view and detaches the record without disposing it.
  ctx()->destroyBody(plank);
  cycle.runFrame();
  EXPECT_EQ(fallingView->released, 1);
  // A disposed record reports an empty type, so an unchanged VIEW_DATA shows that the queue only
  // detached it.
  EXPECT_EQ(plankRecord->type(), PhysicsUserData::VIEW_DATA);
  // The view was already released by the queue; disposing the adapter afterwards must not release
  // it again.
  adapter->dispose();
  EXPECT_EQ(fallingView->released, 1);

  // Stopping disposes every record still on a body.
  auto keptView = std::make_shared<FakeView>();
  b2Body* building = dynamicBall({5, 0});
  auto buildingRecord = std::make_shared<ViewUserData>(std::make_shared<BodyToDisplayObjectAdapter>(keptView, "r"));
  ctx()->setUserData(building, buildingRecord);
  b2Body* track = staticBox({0, 10}, 5, 1);
  auto trackRecord = std::make_shared<TrackPartUserData>("grass");
  ctx()->setUserData(track, trackRecord);
  // Unlike the destroy queue, stopping empties the types of the records as well as releasing the
  // view, and it does so without a further frame.
  ctx()->stopPhysics();
  EXPECT_EQ(keptView->released, 1);
  EXPECT_EQ(buildingRecord->type(), "");
  EXPECT_EQ(trackRecord->type(), "");
}

TEST_F(PhysicsFixture, AKeptViewStaysWithItsNewOwner) {
  auto view = std::make_shared<FakeView>();
  BodyToDisplayObjectAdapter adapter(view, "coin");
  // With this flag dispose only drops the link to the view, so whoever took the view over can go
  // on using it.
  adapter.setDontDisposeView(true);
  adapter.dispose();
  EXPECT_EQ(view->released, 0);
  EXPECT_EQ(adapter.connectedDO(), nullptr);
}

TEST_F(PhysicsFixture, ACallbackErrorIsLoggedAndTheStepFinishes) {
  ctx()->startPhysics(true);
  b2PolygonShape box;
  box.SetAsBox(2, 2);
  b2FixtureDef fd;
  fd.shape = &box;
  // LogCrash throws in the middle of the step. If the exception passed through Box2D, the world
  // would stay locked, so the context has to catch it; the second frame shows that stepping goes
  // on.
  ctx()->addSensor(
      {0, 0}, fd, std::any(),
      [](PhysicsUserData*, PhysicsUserData*, b2Body*, b2Body*) { Logger::LogCrash("broken gadget"); }, nullptr,
      nullptr);
  dynamicBall({0, 0});
  cycle.runFrame();
  EXPECT_TRUE(logged("broken gadget"));
  EXPECT_FALSE(ctx()->world()->IsLocked());
  cycle.runFrame();
}

struct CarBodyCase {
  const char* name;
  std::vector<Vec2> verts;
  Vec2 massCenter;
  bool valid;
};
// GoogleTest finds this overload by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const CarBodyCase& c, std::ostream* os) { *os << c.name; }

class CarBodyValidation : public ::testing::TestWithParam<CarBodyCase> {};

TEST_P(CarBodyValidation, RefusesWhatTheEngineCannotTake) {
  const CarBodyCase& c = GetParam();
  std::vector<std::string> logs;
  // This suite does not use the physics fixture, so it installs its own sink. The sink refers to
  // the local list and has to be removed before the test returns.
  platform::setLogSink([&](platform::LogLevel, std::string_view t) { logs.emplace_back(t); });
  EXPECT_EQ(PolygonHelper::checkCarBody("car1", c.verts, c.massCenter), c.valid) << c.name;
  EXPECT_EQ(logs.empty(), c.valid);
  platform::setLogSink(nullptr);
}

// Winding does not matter, and eight corners, Box2D's default limit, still pass. The refused
// outlines have nine corners, a dent, no area, too few points, a NaN or crossing edges; in "centre
// outside" the square is fine but the mass centre at x = 3 lies beyond its edge at x = 1.
INSTANTIATE_TEST_SUITE_P(
    Bodies, CarBodyValidation,
    ::testing::Values(
        CarBodyCase{"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 0.2}, true},
        CarBodyCase{"clockwise", {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, {0, 0}, true},
        CarBodyCase{"eight",
                    {{2, 0}, {1.4, 1.4}, {0, 2}, {-1.4, 1.4}, {-2, 0}, {-1.4, -1.4}, {0, -2}, {1.4, -1.4}},
                    {0, 0},
                    true},
        CarBodyCase{
            "nine",
            {{2, 0}, {1.5, 1.3}, {0.5, 2}, {-1, 1.7}, {-2, 0.5}, {-1.8, -1}, {-0.5, -2}, {1, -1.8}, {1.9, -0.7}},
            {0, 0},
            false},
        CarBodyCase{"concave", {{-1, -1}, {1, -1}, {0, 0}, {1, 1}, {-1, 1}}, {-0.5, 0}, false},
        CarBodyCase{"line", {{0, 0}, {1, 0}, {2, 0}}, {1, 0}, false},
        CarBodyCase{"two points", {{0, 0}, {1, 0}}, {0, 0}, false},
        CarBodyCase{"centre outside", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {3, 0}, false},
        CarBodyCase{"not a number", {{-1, -1}, {NAN, -1}, {1, 1}, {-1, 1}}, {0, 0}, false},
        CarBodyCase{"bow tie", {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}, {0, 0}, false}),
    [](const ::testing::TestParamInfo<CarBodyCase>& i) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "two points"
      // becomes "two_points".
      std::string n = i.param.name;
      for (auto& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

#include "model/physics/DisplayObjectBodyView.h"
#include "platform/display/Mesh.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

TEST_F(PhysicsFixture, ADisplayObjectFollowsItsBodyAndLeavesWithIt) {
  ctx()->startPhysics(true);
  auto layer = std::make_shared<platform::Sprite>();
  auto picture = std::make_shared<platform::Quad>(60.0f, 30.0f);
  layer->addChild(picture);
  b2Body* plank = dynamicBall({2, 1});
  auto adapter = std::make_shared<BodyToDisplayObjectAdapter>(std::make_shared<DisplayObjectBodyView>(picture), "g");
  ctx()->setUserData(plank, std::make_shared<ViewUserData>(adapter));
  cycle.runFrame();
  EXPECT_FLOAT_EQ(picture->x(), plank->GetPosition().x * 30.0f);
  EXPECT_FLOAT_EQ(picture->y(), plank->GetPosition().y * 30.0f);

  int pooled = 0;
  // Returning true tells the view that the pool has taken the picture, so it is removed from its
  // parent but not disposed.
  DisplayObjectBodyView::returnToPool = [&](const platform::DisplayObjectPtr&) { return ++pooled > 0; };
  ctx()->destroyBody(plank);
  cycle.runFrame();
  EXPECT_EQ(layer->numChildren(), 0);
  EXPECT_EQ(pooled, 1);
  EXPECT_FALSE(picture->isDisposed());
  // The hook is static and refers to the local counter, so it must be cleared before the test
  // ends. With no hook set, the release below disposes the object.
  DisplayObjectBodyView::returnToPool = nullptr;

  auto other = std::make_shared<platform::Quad>(10.0f, 10.0f);
  layer->addChild(other);
  DisplayObjectBodyView(other).releaseView();
  EXPECT_TRUE(other->isDisposed());
  EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(PhysicsFixture, TheDebugViewRedrawsAlsoWhileSteppingIsOff) {
  ctx()->startPhysics(false);
  EXPECT_EQ(ctx()->debugDrawContainer(), nullptr);
  ctx()->stopPhysics();
  // The flag takes effect when a world starts, which is why the first world had to be stopped
  // before setting it. TearDown switches it off again.
  PhysicsContext::SHOW_PHYSICS_DEBUG = true;
  ctx()->startPhysics(false);
  auto overlay = ctx()->debugDrawContainer();
  ASSERT_NE(overlay, nullptr);
  b2Body* ball = dynamicBall({1, 1});
  staticBox({0, 5}, 4, 1);
  cycle.runFrame();
  ASSERT_GT(overlay->numChildren(), 0);
  auto mesh = std::dynamic_pointer_cast<platform::Mesh>(overlay->getChildAt(0));
  ASSERT_NE(mesh, nullptr);
  const int drawn = mesh->numIndices();
  EXPECT_GT(drawn, 0);
  cycle.runFrame();  // redrawn, not added to
  EXPECT_EQ(mesh->numIndices(), drawn);
  EXPECT_EQ(ball->GetPosition().y, 1.0f);  // nothing moved
  ctx()->stopPhysics();
  EXPECT_EQ(ctx()->debugDrawContainer(), nullptr);
  // Stopping empties the overlay itself, so a holder of the old container is not left with stale
  // drawings.
  EXPECT_EQ(overlay->numChildren(), 0);
}
