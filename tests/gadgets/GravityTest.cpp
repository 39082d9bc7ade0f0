#include "GadgetFixture.h"
#include "model/physics/gadgets/GadgetGeometry.h"

// A wheel driven over "part7" fires its four gravity sensors strictly in
// track order; after each the world pulls into that segment's ground, and
// only the next sensor is armed, switched on right after the step.
TEST_F(GadgetFixture, GravitySensorsOfPart7FireInTrackOrderArmingOnlyTheNext) {
  build({"part7"});
  const std::vector<int> indices{4, 9, 16, 18};
  std::vector<BodyHandle> sensors = GravityGadget::sensorSequence();
  ASSERT_EQ(sensors.size(), indices.size());
  auto enabled = [&] {
    std::vector<bool> out;
    for (const BodyHandle& s : sensors) out.push_back(ctx()->isLive(s) && s.body->IsEnabled());
    return out;
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false}));

  std::vector<Vec2> gravities;
  std::vector<bool> lockedAtSwitch;
  std::vector<bool> nextStillOffInStep;
  GlobalEventDispatcher::Instance().addEventListener("ks_garvupda", &gravities, [&](platform::Event&) {
    const b2Vec2 g = ctx()->world()->GetGravity();
    gravities.push_back({g.x, g.y});
    lockedAtSwitch.push_back(ctx()->isWorldLocked());
    const size_t next = gravities.size();
    nextStillOffInStep.push_back(next >= sensors.size() || !sensors[next].body->IsEnabled());
  });
  size_t fired = 0;
  b2Body* wheel = makeWheel({0, -1.5});
  driveWheels(pathAboveTrack(1.5, 0.25), {wheel, makeWheel({0, -1.5})}, 6, [&](size_t) {
    if (gravities.size() == fired) return;
    fired = gravities.size();
    // After the step: the fired sensors are queued or gone, the next one is on.
    std::vector<bool> expect(sensors.size(), false);
    if (fired < sensors.size()) expect[fired] = true;
    for (size_t k = 0; k < fired; ++k) expect[k] = enabled()[k];
    EXPECT_EQ(enabled(), expect) << "after gadget " << fired;
  });
  GlobalEventDispatcher::Instance().removeEventListener("ks_garvupda", &gravities);

  ASSERT_EQ(gravities.size(), indices.size());
  int gravityBursts = 0;
  for (const auto& e : events)
    if (e.name == "tpthunder") gravityBursts += e.thunderCount == 10;
  EXPECT_EQ(gravityBursts, 4);
  for (size_t k = 0; k < indices.size(); ++k) {
    const auto g = GadgetGeometry::endFrame(*track, indices[k]);
    EXPECT_NEAR(gravities[k].x, g.n.x * 10, 1e-4) << indices[k];
    EXPECT_NEAR(gravities[k].y, g.n.y * 10, 1e-4) << indices[k];
    EXPECT_TRUE(lockedAtSwitch[k]);
    EXPECT_TRUE(nextStillOffInStep[k]);
  }
  for (const BodyHandle& s : sensors) EXPECT_FALSE(ctx()->isLive(s));
  // A new build starts its own order with its first sensor armed.
  construction->dispose();
  ctx()->stopPhysics();
  build({"part7"});
  ASSERT_EQ(GravityGadget::sensorSequence().size(), 4u);
  EXPECT_TRUE(GravityGadget::sensorSequence().front().body->IsEnabled());
}

TEST_F(GadgetFixture, OnlyAWheelFiresAGravitySensor) {
  build({"part7"});
  const Vec2 c = track->getCenterPointForIndex(4);
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.gravityScale = 0;
  bd.position.Set(static_cast<float>(c.x + 0.5), static_cast<float>(c.y - 1.5));
  b2Body* chassis = ctx()->createBody(bd);
  b2CircleShape shape;
  shape.m_radius = 0.4f;
  ctx()->createFixture(chassis, b2FixtureDef{[&] {
                         b2FixtureDef fd;
                         fd.shape = &shape;
                         return fd;
                       }()});
  for (int i = 0; i < 5; ++i) runFrame();
  EXPECT_EQ(count("ks_garvupda"), 0);
  makeWheel({c.x + 0.5, c.y - 150});  // high in the air, still inside the 200 m strip
  for (int i = 0; i < 5; ++i) runFrame();
  EXPECT_EQ(count("ks_garvupda"), 1);
}
