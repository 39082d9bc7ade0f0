#pragma once
#include <any>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/pool/PoolableClip.h"
#include "factory/TrackGadgetMakers.h"
#include "helper/CollectMoneyHelper.h"
#include "model/EmitThunderParticleData.h"
#include "model/GadgetTrackModel.h"
#include "model/physics/VisibleSensorUserData.h"
#include "model/physics/gadgets/GravityGadget.h"
#include "platform/display/Texture.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenManager.h"
#include "track/TrackFixture.h"
#include "trackprocessor/TrackConstruction.h"

#include "GadgetCatalogue.h"

// The track fixture with the gadget kinds registered, the clip pools, an
// item catalogue with rewards, effects and clips, virtual timers and a log
// of the global events the track objects raise.
class GadgetFixture : public TrackFixture {
 protected:
  static constexpr double kStep = SimpleUpdateCycle::FRAME_STEP;

  void SetUp() override {
    TrackFixture::SetUp();
    events.clear();
    frame = 0;
    platform::Clock::useVirtualTime(true);
    platform::TimerScheduler::instance().clearAll();
    installGadgetCatalogue();
    CollectMoneyHelper::Instance().reset();
    LayerContext::WINDOW_WIDTH = 960;
    for (const char* name :
         {"gadgetcollected", "sagcoll", "tpthunder", "ks_garvupda", "ks_loopenter", "ks_loopexit", "ks_reset_rot",
          "resbuild_dest", "ks_camshake", "partcol", "ks_debris_dest", "tutorial.orbvisible"}) {
      const std::string n = name;
      GlobalEventDispatcher::Instance().addEventListener(n, this, [this, n](platform::Event& e) {
        int thunder = 0;
        if (const auto* t = std::any_cast<std::shared_ptr<EmitThunderParticleData>>(&e.data); t && *t)
          thunder = (*t)->count;
        events.push_back({n, frame, e.data, thunder});
      });
    }
  }
  void TearDown() override {
    if (construction) construction->dispose();
    construction.reset();
    for (const char* name :
         {"gadgetcollected", "sagcoll", "tpthunder", "ks_garvupda", "ks_loopenter", "ks_loopexit", "ks_reset_rot",
          "resbuild_dest", "ks_camshake", "partcol", "ks_debris_dest", "tutorial.orbvisible"})
      GlobalEventDispatcher::Instance().removeEventListener(name, this);
    platform::TimerScheduler::instance().clearAll();
    platform::TweenManager::instance().clear();
    platform::Clock::useVirtualTime(false);
    track.reset();
    TrackFixture::TearDown();
  }

  // Builds the parts in race mode and runs the frames until the build is done.
  const TrackConstruction::Segments& build(const std::vector<std::string>& ids, bool showRoom = false) {
    ctx()->startPhysics(false);
    track = std::make_unique<TrackData>(6, ids, generatedCatalogue());
    construction = std::make_unique<TrackConstruction>(*track, showRoom, !showRoom);
    bool done = false;
    construction->start([&](const auto&) { done = true; });
    for (int i = 0; i < 400 && !done; ++i) cycle.runFrame();
    EXPECT_TRUE(done);
    return construction->createdTrackSegments();
  }

  // One frame: timers, then the update cycle with the world stepping.
  void runFrame() {
    ctx()->toggleUpdating(true);
    platform::Clock::advance(1000.0 / 60.0);
    platform::TimerScheduler::instance().poll();
    cycle.runFrame(kStep);
    ++frame;
  }

  // A body standing in for a wheel of the player's car: its record carries
  // the sensor id the finish line, gravity gadgets and orbs look for.
  b2Body* makeWheel(const Vec2& at) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.gravityScale = 0;
    bd.position.Set(static_cast<float>(at.x), static_cast<float>(at.y));
    b2Body* body = ctx()->createBody(bd);
    b2CircleShape c;
    c.m_radius = 0.4f;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.density = 1;
    fd.filter.categoryBits = PhysicsContext::CAR_CATEGORY_BIT;
    fd.filter.groupIndex = PhysicsContext::CAR_GROUP_INDEX;
    ctx()->createFixture(body, fd);
    auto record = std::make_shared<VisibleSensorUserData>(nullptr, std::any{}, nullptr, nullptr);
    record->setSensorId(std::string("trigger"));
    ctx()->setUserData(body, record);
    return body;
  }

  // The path one metre above the track surface, every `step` metres.
  std::vector<Vec2> pathAboveTrack(double height, double step) const {
    std::vector<Vec2> path;
    for (int i = 0; i < track->detailSegmentCount(); ++i) {
      const auto& v = track->getDetailVertsForIndex(i);
      for (size_t k = 0; k + 1 < v.size(); ++k) {
        const Vec2 a = *v[k], b = *v[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len <= 0) continue;
        const Vec2 n{-dy / len, dx / len};
        const int parts = std::max(1, static_cast<int>(std::ceil(len / step)));
        for (int s = 0; s < parts; ++s) {
          const double t = static_cast<double>(s) / parts;
          path.push_back({a.x + dx * t - n.x * height, a.y + dy * t - n.y * height});
        }
      }
    }
    return path;
  }

  // Moves the wheels along the path, one point per frame; the second wheel
  // trails the first by `gap` points.
  void driveWheels(const std::vector<Vec2>& path, std::vector<b2Body*> wheels, size_t gap,
                   const std::function<void(size_t)>& afterFrame = nullptr) {
    for (size_t i = 0; i < path.size() + gap * wheels.size(); ++i) {
      for (size_t w = 0; w < wheels.size(); ++w) {
        const size_t p = std::min(path.size() - 1, i >= w * gap ? i - w * gap : 0);
        wheels[w]->SetTransform(b2Vec2(static_cast<float>(path[p].x), static_cast<float>(path[p].y)), 0);
        wheels[w]->SetLinearVelocity(b2Vec2(0, 0));
        wheels[w]->SetAwake(true);
      }
      ctx()->toggleUpdating(true);
      runFrame();
      if (afterFrame) afterFrame(i);
    }
  }

  struct Raised {
    std::string name;
    int frame;
    std::any data;
    int thunderCount = 0;  // the record is reused: its count as raised
  };
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e.name == name;
    return n;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }

  std::unique_ptr<TrackData> track;
  std::unique_ptr<TrackConstruction> construction;
  std::vector<Raised> events;
  int frame = 0;
};
