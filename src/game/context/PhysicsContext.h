#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "context/BodyHandle.h"
#include "context/PhysicsDebugDraw.h"
#include "core/IUpdateable.h"

class IUpdateCycle;
#include "core/utils/Vec2.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"
#include "model/physics/CustomSensor.h"
#include "model/physics/PhysicsUserData.h"

// The one physics world of the process. Creates and drops the world, steps it
// in its update-cycle slot, makes bodies and sensors, destroys bodies only
// between steps, and copies the pose of every body with a visible record onto
// its view after each step.
//
// The wrapper also evens out what the engine does differently from what the
// game expects: changes asked for while the world is locked (inside a step or
// inside a contact callback fired by a destruction) wait until it is free;
// bodies are never destroyed twice; a fixture's new friction reaches its
// existing contacts; teleported bodies wake; each body remembers its first fixture.
class PhysicsContext : public IUpdateable {
 public:
  static constexpr double WORLD_SCALE = 30;  // pixels per metre
  static inline bool SHOW_PHYSICS_DEBUG = false;
  static inline bool SHOW_MASS_CENTER = false;
  static constexpr uint16_t CAR_CATEGORY_BIT = 2;
  static constexpr uint16_t TRACK_CATEGORY_BIT = 4;
  static constexpr uint16_t DEBRIS_CATEGORY_BIT = 8;
  static constexpr int16_t TRACK_GROUP_INDEX = -2;
  static constexpr int16_t CAR_GROUP_INDEX = -1;
  static constexpr int32_t VELOCITY_ITERATIONS = 6;
  static constexpr int32_t POSITION_ITERATIONS = 6;

  static void init();
  static PhysicsContext* Instance();
  // Ends the one context (its world stops first); init may make a new one.
  static void destroy();

  ~PhysicsContext() override;

  void startPhysics(bool isUpdating);
  void stopPhysics();
  bool isRunning() const { return _world != nullptr; }
  // Told once, first thing, when the running world is stopped: an owner of
  // bodies in it (a replay) takes itself down while the world still stands.
  // A stop asked for from inside such a call does nothing more.
  int addStopListener(std::function<void()> listener);
  void removeStopListener(int id);
  void update(double timeDelta) override;
  void updateOnce(double timeDelta = 0.016);
  void toggleUpdating(bool isUpdating) { _isUpdating = isUpdating; }
  bool isUpdating() const { return _isUpdating; }

  // Position in metres, angle 0; category 8, default mask, no group; no record.
  b2Body* addBody(const Vec2& initPosition, const b2Shape& shape, double density, double friction, double restitution,
                  b2BodyType bodyType);
  // One fixture from the definition as given, filter included; no record.
  b2Body* addBody2(const Vec2& initPosition, double initRotation, const b2FixtureDef& fixtureDef, b2BodyType bodyType,
                   bool allowSleep = true);
  // A static sensor at the position; the definition is marked as a sensor.
  // With an adapter the record is visible and the view is placed at once.
  b2Body* addSensor(const Vec2& position, b2FixtureDef& fixtureDef, std::any callbackData, ContactCallback beginContact,
                    ContactCallback endContact, std::shared_ptr<BodyToDisplayObjectAdapter> adapter);
  // For bodies built directly (car, bridge, looping): creation through the
  // context keeps them in the live set and remembers their first fixture.
  b2Body* createBody(const b2BodyDef& def);
  b2Fixture* createFixture(b2Body* body, const b2FixtureDef& def);
  b2Fixture* firstFixture(b2Body* body) const;

  // Queues the body; destroyed at the start of the next stepped update.
  // Duplicates and bodies already gone are ignored.
  void destroyBody(b2Body* body);
  void destroyBody(const BodyHandle& handle);
  BodyHandle handleOf(b2Body* body) const;
  bool isLive(const BodyHandle& handle) const;
  bool isLive(b2Body* body) const;
  std::size_t bodyCount() const { return _world ? static_cast<std::size_t>(_world->GetBodyCount()) : 0; }
  std::size_t destroyQueueSize() const { return _destroyQueue.size(); }

  // Records. The context owns them; the body carries a plain pointer.
  void setUserData(b2Body* body, std::shared_ptr<PhysicsUserData> record);
  std::shared_ptr<PhysicsUserData> userDataOf(b2Body* body) const;
  void detachUserData(b2Body* body);

  // Changes that the engine refuses while it steps: run now when the world is
  // free, else right after the step (or the destruction) that holds it.
  void whenUnlocked(std::function<void()> change);
  void setBodyEnabled(b2Body* body, bool enabled);
  // Moves the body and wakes it (a moved body would otherwise stay asleep).
  void setBodyTransform(b2Body* body, const Vec2& position, double angle);
  // Sets the friction and resets it on the fixture's existing contacts, so
  // it acts from the next step.
  void setFixtureFriction(b2Fixture* fixture, double friction);
  void setGravity(const Vec2& gravity);  // m/s², y down
  bool isWorldLocked() const;

  static Vec2 pixelPosToWorldPos(const Vec2& position) { return {position.x / WORLD_SCALE, position.y / WORLD_SCALE}; }

  b2World* world() const { return _world.get(); }
  double gravityStrength() const { return _gravityStrength; }  // m/s², read at world start
  void setGravityStrength(double value) { _gravityStrength = value; }
  // While a world started with SHOW_PHYSICS_DEBUG runs: the debug view
  // (outlines of shapes and joints, 30 px per metre), redrawn every update.
  // Its owner adds it above the track layer and moves it with the camera.
  std::shared_ptr<platform::Sprite> debugDrawContainer() const;
  // Another drawer in place of the built-in view (set before startPhysics).
  void setDebugDrawer(b2Draw* drawer) { _debugDrawer = drawer; }

 private:
  PhysicsContext() = default;
  struct BodyInfo {
    uint64_t serial = 0;
    std::shared_ptr<PhysicsUserData> record;
    b2Fixture* firstFixture = nullptr;
  };
  BodyInfo& track(b2Body* body);
  void emptyDestroyQueue();
  void destroyNow(b2Body* body);
  void runPendingChanges();
  void copyPoses();

  static std::unique_ptr<PhysicsContext> s_instance;

  double _gravityStrength = 0;
  bool _isUpdating = false;
  IUpdateCycle* _cycle = nullptr;  // the cycle registered with
  std::unique_ptr<b2World> _world;
  CustomSensor _contactListener;
  b2Draw* _debugDrawer = nullptr;
  std::unique_ptr<PhysicsDebugDraw> _debugDraw;  // the built-in view, while it runs
  std::unordered_map<b2Body*, BodyInfo> _bodies;
  uint64_t _nextSerial = 1;
  std::vector<BodyHandle> _destroyQueue;
  std::unordered_set<uint64_t> _queuedSerials;
  std::vector<std::function<void()>> _pendingChanges;
  int _busy = 0;  // > 0 while a destruction or a switch may fire contact callbacks
  std::vector<std::pair<int, std::function<void()>>> _stopListeners;
  int _nextStopListener = 1;
  bool _stopping = false;
};
