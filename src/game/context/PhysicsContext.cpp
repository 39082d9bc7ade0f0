/*
 * Runs a Box2D world and keeps its own table of bodies beside it, giving each tracked body a
 * serial number, its record and its first fixture. An update empties the destroy queue, steps the
 * world, runs the changes that had to wait, and then copies poses to the views. Contact callbacks
 * can call back into this class in the middle of that, so destructions go through a queue and
 * other changes through whenUnlocked. Handles pair a body's address with its serial, so delayed
 * work can tell whether its body still exists.
 */
#include "context/PhysicsContext.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_draw.h>
#include <box2d/b2_polygon_shape.h>

#include "context/UpdateCycleHook.h"
#include "core/logging/Logger.h"
#include "model/physics/InvisibleSensorUserData.h"
#include "model/physics/IVisibleUserData.h"
#include "model/physics/VisibleSensorUserData.h"

std::unique_ptr<PhysicsContext> PhysicsContext::s_instance;

// A second init without destroy in between is a fatal error.
void PhysicsContext::init() {
  if (s_instance) Logger::LogCrash("Do not instanciate this class. Use static init");
  s_instance.reset(new PhysicsContext());
}

PhysicsContext* PhysicsContext::Instance() { return s_instance.get(); }

// Stops the world while the instance is still installed, so stop listeners can reach it through
// Instance.
void PhysicsContext::destroy() {
  if (s_instance && s_instance->isRunning()) s_instance->stopPhysics();
  s_instance.reset();
}

PhysicsContext::~PhysicsContext() {
  // The stored cycle is only compared until it proves to be the installed one, since another may
  // already have been deleted.
  if (_cycle && _cycle == UpdateCycleHook::get()) _cycle->unregisterForUpdateCycle(this);
}

// Gravity is read from the stored strength here, with positive y pointing down; a strength set
// later acts from the next start. The debug flag and drawer are picked up here too.
void PhysicsContext::startPhysics(bool isUpdating) {
  if (_world) Logger::LogCrash("PhysicsManager is already initialised. Dispose before reinitialising");
  _world = std::make_unique<b2World>(b2Vec2(0.0f, static_cast<float>(_gravityStrength)));
  _world->SetAllowSleeping(true);
  _world->SetWarmStarting(true);
  _world->SetContinuousPhysics(false);
  _world->SetContactListener(&_contactListener);
  if (SHOW_PHYSICS_DEBUG) {
    b2Draw* drawer = _debugDrawer;
    if (!drawer) {
      _debugDraw = std::make_unique<PhysicsDebugDraw>(static_cast<float>(WORLD_SCALE));
      drawer = _debugDraw.get();
    }
    drawer->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    _world->SetDebugDraw(drawer);
  }
  _isUpdating = isUpdating;
  // Registers only when no cycle is held, so one context does not take two update slots.
  if (auto* cycle = UpdateCycleHook::get(); cycle && !_cycle) {
    cycle->registerForUpdateCycle(this);
    _cycle = cycle;
  }
}

// Ids start at 1 and are not reused, so an owner can keep 0 for no listener.
int PhysicsContext::addStopListener(std::function<void()> listener) {
  const int id = _nextStopListener++;
  _stopListeners.emplace_back(id, std::move(listener));
  return id;
}

void PhysicsContext::removeStopListener(int id) {
  std::erase_if(_stopListeners, [id](const auto& l) { return l.first == id; });
}

// Tells the listeners while the world and its bodies still stand, then leaves the update cycle,
// takes down the debug view and destroys the bodies. Calling it without a world is harmless, as
// each part checks what exists.
void PhysicsContext::stopPhysics() {
  // A listener that asks for a stop returns here, and the outer call finishes the work.
  if (_stopping) return;
  _stopping = true;
  if (_world) {
    // Each listener is told once; it may remove itself (or others) meanwhile.
    auto listeners = std::move(_stopListeners);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Listeners added
    // during the calls land in it and wait for the next stop.
    _stopListeners.clear();
    for (auto& [id, listener] : listeners)
      if (listener) listener();
  }
  _stopping = false;
  if (_cycle) {
    // A cycle that is no longer the installed one has gone with its owner.
    if (_cycle == UpdateCycleHook::get()) _cycle->unregisterForUpdateCycle(this);
    _cycle = nullptr;
  }
  if (_debugDraw) {
    _debugDraw->container()->removeChildren();
    _debugDraw->container()->removeFromParent();
    _debugDraw.reset();
  }
  if (_world) {
    // Destroying bodies can fire end-of-contact callbacks. With the count raised, their changes
    // are parked and then discarded below, and do not touch a half-emptied world.
    ++_busy;
    b2Body* body = _world->GetBodyList();
    while (body) {
      // The successor is read first because DestroyBody frees the body.
      b2Body* next = body->GetNext();
      auto it = _bodies.find(body);
      if (it != _bodies.end() && it->second.record) it->second.record->dispose();
      _world->DestroyBody(body);
      _bodies.erase(body);
      body = next;
    }
    --_busy;
  }
  // Everything still waiting refers to the old world. The serial counter is not reset, so a handle
  // from this world cannot match a body in the next one, even at the same address.
  _destroyQueue.clear();
  _queuedSerials.clear();
  _pendingChanges.clear();
  _bodies.clear();
  _world.reset();
}

std::shared_ptr<platform::Sprite> PhysicsContext::debugDrawContainer() const {
  return _debugDraw ? _debugDraw->container() : nullptr;
}

void PhysicsContext::update(double timeDelta) {
  // Drawn before the step and also while updating is paused, so the picture shows the poses left
  // by the previous step.
  if (SHOW_PHYSICS_DEBUG && _world && (_debugDraw || _debugDrawer)) {
    if (_debugDraw) _debugDraw->beginFrame();
    _world->DebugDraw();
  }
  if (!_isUpdating || !_world) return;
  // Runs only on a stepped update, so bodies queued while paused stay in the world until stepping
  // resumes.
  emptyDestroyQueue();
  // What runs after a destruction or a step may end the race and stop the
  // world (a finish that leaves at once): the rest of this update then has
  // nothing left to do.
  if (!_world) return;
  _world->Step(static_cast<float>(timeDelta), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  // Must come before the poses are copied, so a body teleported by a contact callback shows at its
  // new place in the same update.
  runPendingChanges();
  if (!_world) return;
  _world->ClearForces();
  copyPoses();
}

// Steps once even while paused and then puts the former updating state back.
void PhysicsContext::updateOnce(double timeDelta) {
  const bool was = _isUpdating;
  _isUpdating = true;
  update(timeDelta);
  _isUpdating = was;
}

void PhysicsContext::copyPoses() {
  for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
    // The body's pointer must be zero or point to a PhysicsUserData, since it is cast without a
    // check. Position is in metres and angle in radians.
    auto* record = reinterpret_cast<PhysicsUserData*>(body->GetUserData().pointer);
    if (!record) continue;
    IVisibleUserData* visible = record->asVisible();
    if (!visible || !visible->viewAdapter()) continue;
    const b2Vec2& p = body->GetPosition();
    visible->viewAdapter()->setFromWorldCoords(p.x, p.y, body->GetAngle(), body->GetAngularVelocity());
  }
}

PhysicsContext::BodyInfo& PhysicsContext::track(b2Body* body) {
  // A body already in the table keeps its serial. For a body first seen with fixtures made in the
  // order A, B, C, the list reads C, B, A and the walk ends on A.
  auto [it, inserted] = _bodies.try_emplace(body);
  if (inserted) {
    it->second.serial = _nextSerial++;
    it->second.firstFixture = body->GetFixtureList();  // newest first: the last one is the first made
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) it->second.firstFixture = f;
  }
  return it->second;
}

b2Body* PhysicsContext::createBody(const b2BodyDef& def) {
  if (!_world) Logger::LogCrash("createBody: no physics world is running");
  // Box2D does not create bodies while its world is locked, so the caller is stopped here with a
  // clear message.
  if (isWorldLocked()) Logger::LogCrash("createBody: the world is stepping; create bodies through whenUnlocked");
  b2Body* body = _world->CreateBody(&def);
  track(body);
  return body;
}

b2Fixture* PhysicsContext::createFixture(b2Body* body, const b2FixtureDef& def) {
  if (isWorldLocked()) Logger::LogCrash("createFixture: the world is stepping; create fixtures through whenUnlocked");
  b2Fixture* fixture = body->CreateFixture(&def);
  // Tracking after the creation covers both cases: a body from createBody has no first fixture yet
  // and gets this one, while a body unknown so far has its list walked by track.
  BodyInfo& info = track(body);
  if (!info.firstFixture) info.firstFixture = fixture;
  return fixture;
}

b2Fixture* PhysicsContext::firstFixture(b2Body* body) const {
  auto it = _bodies.find(body);
  return it == _bodies.end() ? nullptr : it->second.firstFixture;
}

// Box2D copies the shape when the fixture is made, so the caller's shape need not outlive this
// call.
b2Body* PhysicsContext::addBody(const Vec2& initPosition, const b2Shape& shape, double density, double friction,
                                double restitution, b2BodyType bodyType) {
  b2BodyDef bd;
  bd.type = bodyType;
  bd.position.Set(static_cast<float>(initPosition.x), static_cast<float>(initPosition.y));
  bd.angle = 0;
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = static_cast<float>(density);
  fd.friction = static_cast<float>(friction);
  fd.restitution = static_cast<float>(restitution);
  fd.filter.categoryBits = DEBRIS_CATEGORY_BIT;
  // All mask bits are set and group 0 gives no override, so whether debris collides depends on the
  // other fixture's mask and on the category bit set here.
  fd.filter.maskBits = 0xFFFF;
  fd.filter.groupIndex = 0;
  b2Body* body = createBody(bd);
  createFixture(body, fd);
  return body;
}

b2Body* PhysicsContext::addBody2(const Vec2& initPosition, double initRotation, const b2FixtureDef& fixtureDef,
                                 b2BodyType bodyType, bool allowSleep) {
  b2BodyDef bd;
  bd.type = bodyType;
  bd.position.Set(static_cast<float>(initPosition.x), static_cast<float>(initPosition.y));
  bd.angle = static_cast<float>(initRotation);
  bd.allowSleep = allowSleep;
  b2Body* body = createBody(bd);
  createFixture(body, fixtureDef);
  return body;
}

b2Body* PhysicsContext::addSensor(const Vec2& position, b2FixtureDef& fixtureDef, std::any callbackData,
                                  ContactCallback beginContact, ContactCallback endContact,
                                  std::shared_ptr<BodyToDisplayObjectAdapter> adapter) {
  b2BodyDef bd;
  bd.type = b2_staticBody;
  bd.position.Set(static_cast<float>(position.x), static_cast<float>(position.y));
  bd.angle = 0;
  // Changes the caller's definition, so one reused afterwards for a solid fixture must be set
  // back.
  fixtureDef.isSensor = true;
  b2Body* body = createBody(bd);
  if (adapter) {
    auto record = std::make_shared<VisibleSensorUserData>(adapter, std::move(callbackData), std::move(beginContact),
                                                          std::move(endContact));
    // The record is attached before the fixture is made, so a contact of this sensor finds its
    // callbacks in place.
    setUserData(body, record);
    // Places the view now, because copyPoses would not reach it before the next step.
    adapter->setFromWorldCoords(position.x, position.y, 0, 0);
  } else {
    setUserData(body, std::make_shared<InvisibleSensorUserData>(std::move(callbackData), std::move(beginContact),
                                                                std::move(endContact)));
  }
  createFixture(body, fixtureDef);
  return body;
}

// An untracked body yields an empty handle, which isLive rejects.
BodyHandle PhysicsContext::handleOf(b2Body* body) const {
  auto it = _bodies.find(body);
  if (it == _bodies.end()) return {};
  return {body, it->second.serial};
}

bool PhysicsContext::isLive(const BodyHandle& handle) const {
  if (!handle.body) return false;
  auto it = _bodies.find(handle.body);
  // Box2D may reuse a freed address. If a body with serial 7 is gone and a new one at the same
  // address has serial 12, a handle with 7 is no longer live.
  return it != _bodies.end() && it->second.serial == handle.serial;
}

bool PhysicsContext::isLive(b2Body* body) const { return body && _bodies.count(body) > 0; }

// Looks the pointer up by address without reading through it, so a body already destroyed can be
// passed. Code that keeps a body for later should hold a BodyHandle, which also notices a reused
// address.
void PhysicsContext::destroyBody(b2Body* body) {
  if (!body || !_world) return;
  if (!isLive(body)) {
    // Made on the world directly: accept it when the world really holds it.
    bool found = false;
    for (b2Body* b = _world->GetBodyList(); b && !found; b = b->GetNext()) found = (b == body);
    if (!found) return;
    track(body);
  }
  destroyBody(handleOf(body));
}

void PhysicsContext::destroyBody(const BodyHandle& handle) {
  if (!isLive(handle)) return;
  // The insertion fails when the serial is already queued, so several requests before one update
  // give one entry.
  if (!_queuedSerials.insert(handle.serial).second) return;
  _destroyQueue.push_back(handle);
}

void PhysicsContext::emptyDestroyQueue() {
  // Destructions may fire end-of-contact callbacks that queue further bodies:
  // those wait for the next update, as they would inside a step.
  std::vector<BodyHandle> queue;
  queue.swap(_destroyQueue);
  // A body of this batch can be queued again by a callback; its entry then fails the isLive check
  // in the next update.
  _queuedSerials.clear();
  for (const BodyHandle& handle : queue) {
    if (!isLive(handle)) continue;
    destroyNow(handle.body);
  }
  // Changes parked by the destructions run after the whole batch and before the step.
  runPendingChanges();
}

// Needs a free world. A visible record has its view disposed and is detached first, so the contact
// ends find no record on this body; an invisible record stays attached until the engine is done.
void PhysicsContext::destroyNow(b2Body* body) {
  auto it = _bodies.find(body);
  if (it != _bodies.end() && it->second.record) {
    if (IVisibleUserData* visible = it->second.record->asVisible()) {
      if (visible->viewAdapter()) visible->viewAdapter()->dispose();
      detachUserData(body);
    }
  }
  // Keep the record alive while the engine reports the ends of its contacts.
  std::shared_ptr<PhysicsUserData> keep = it != _bodies.end() ? it->second.record : nullptr;
  ++_busy;
  _world->DestroyBody(body);
  --_busy;
  _bodies.erase(body);
}

void PhysicsContext::setUserData(b2Body* body, std::shared_ptr<PhysicsUserData> record) {
  BodyInfo& info = track(body);
  // The plain pointer is taken before the move empties the shared one. Both must change together,
  // or the body would point to a freed record.
  body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record.get());
  info.record = std::move(record);
}

std::shared_ptr<PhysicsUserData> PhysicsContext::userDataOf(b2Body* body) const {
  auto it = _bodies.find(body);
  return it == _bodies.end() ? nullptr : it->second.record;
}

void PhysicsContext::detachUserData(b2Body* body) {
  auto it = _bodies.find(body);
  if (it == _bodies.end()) return;
  body->GetUserData().pointer = 0;
  it->second.record.reset();
}

// Box2D reports its own lock during a step, while the count covers destructions and enable
// switches made by this class. It is a count so that nested work does not release it early.
bool PhysicsContext::isWorldLocked() const { return _busy > 0 || (_world && _world->IsLocked()); }

void PhysicsContext::whenUnlocked(std::function<void()> change) {
  if (isWorldLocked()) {
    _pendingChanges.push_back(std::move(change));
    return;
  }
  change();
}

// Each round swaps the list out, so a change may queue further ones without disturbing the loop.
// The rest of a batch still runs if one change stops the world, so a change must check its bodies
// with isLive, as the setters below do.
void PhysicsContext::runPendingChanges() {
  while (!_pendingChanges.empty() && !isWorldLocked()) {
    std::vector<std::function<void()>> changes;
    changes.swap(_pendingChanges);
    for (auto& change : changes) change();
  }
}

void PhysicsContext::setBodyEnabled(b2Body* body, bool enabled) {
  // The change may run later, when the body could be gone, so it carries a handle and tests it on
  // running.
  const BodyHandle handle = handleOf(body);
  whenUnlocked([this, handle, enabled] {
    if (!isLive(handle) || handle.body->IsEnabled() == enabled) return;
    ++_busy;  // disabling ends contacts and so calls back into the game
    handle.body->SetEnabled(enabled);
    --_busy;
    // When the switch ran directly from whenUnlocked, no outer loop would pick up what its contact
    // callbacks parked.
    runPendingChanges();
  });
}

void PhysicsContext::setBodyTransform(b2Body* body, const Vec2& position, double angle) {
  const BodyHandle handle = handleOf(body);
  whenUnlocked([this, handle, position, angle] {
    if (!isLive(handle)) return;
    handle.body->SetTransform(b2Vec2(static_cast<float>(position.x), static_cast<float>(position.y)),
                              static_cast<float>(angle));
    handle.body->SetAwake(true);
  });
}

// Box2D stores a mixed friction in each contact when it begins, the square root of the product.
// Lowering a fixture from 1 to 0.25 against a surface of 1 should give 0.5, but the contact would
// keep 1 without the reset.
void PhysicsContext::setFixtureFriction(b2Fixture* fixture, double friction) {
  if (!fixture) return;
  fixture->SetFriction(static_cast<float>(friction));
  for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
    b2Contact* c = edge->contact;
    // The contact list belongs to the body, so contacts of its other fixtures are passed over.
    if (c->GetFixtureA() == fixture || c->GetFixtureB() == fixture) c->ResetFriction();
  }
}

// Acts on the running world only. The stored strength is unchanged, so the next world starts with
// that again.
void PhysicsContext::setGravity(const Vec2& gravity) {
  if (_world) _world->SetGravity(b2Vec2(static_cast<float>(gravity.x), static_cast<float>(gravity.y)));
}
