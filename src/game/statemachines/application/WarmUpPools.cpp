/*
 * Holds the fixed table of object pools and registers a factory for each id in it. The table says
 * which pools there are, in which order, and whether each can be flushed; the factory map says how
 * an object for an id is made. The two are linked only by the pool id, so both have to be kept in
 * step. Registering makes no pooled object: the lambdas are stored and run later, when somebody
 * calls them.
 */
#include "statemachines/application/WarmUpPools.h"

#include "core/logging/Logger.h"
#include "core/pool/ObjectPoolID.h"
#include "ui/InfoTextField.h"
#include "ui/chat/ChatMessageView.h"
#include "ui/animation/LevelUpMovie.h"
#include "ui/animation/MechanicFace.h"
#include "view/racetrack/clips/DebrisAni.h"
#include "view/racetrack/clips/DroneAni.h"
#include "view/racetrack/clips/GravityAni.h"
#include "view/racetrack/clips/HeatsphereClip.h"
#include "view/racetrack/clips/LargeAccellerationAni.h"
#include "view/racetrack/clips/LaserAni.h"
#include "view/racetrack/clips/MediumAccellerationAni.h"
#include "view/racetrack/clips/MediumCoinAni.h"
#include "view/racetrack/clips/ResourceBuildingAni.h"
#include "view/racetrack/clips/SmallAccellerationAni.h"
#include "view/racetrack/clips/SmallCoinAni.h"
#include "view/racetrack/clips/SuperSpeedClip.h"
#include "view/racetrack/clips/ThunderAni.h"
#include "view/racetrack/clips/TriggerAni.h"

namespace {
// The row order is the order callers of entries() see. Only the first two rows, the text fields
// and the invisible track meshes, have canBeFlushed set.
const WarmUpPools::Entry kPools[] = {
    {ObjectPoolID::TF_POOL_ID, true},
    {ObjectPoolID::INV_TRACKMESH_POOL_ID, true},
    {ObjectPoolID::ANIMATION_LEVELUP, false},
    {ObjectPoolID::ANIMATION_HEATSPHERE, false},
    {ObjectPoolID::ANIMATION_RESOURCEBUILDING, false},
    {ObjectPoolID::ANIMATION_DEBRIS, false},
    {ObjectPoolID::ANIMATION_THUNDER, false},
    {ObjectPoolID::ANIMATION_SMALLACC, false},
    {ObjectPoolID::ANIMATION_MEDIUMACC, false},
    {ObjectPoolID::ANIMATION_LARGEACC, false},
    {ObjectPoolID::ANIMATION_SMALLCOIN, false},
    {ObjectPoolID::ANIMATION_MEDIUMCOIN, false},
    {ObjectPoolID::ANIMATION_GRAVITY, false},
    {ObjectPoolID::ANIMATION_TRIGGER, false},
    {ObjectPoolID::ANIMATION_DRONE, false},
    {ObjectPoolID::ANIMATION_LASER, false},
    {ObjectPoolID::ANIMATION_SUPERSPEED, false},
    {ObjectPoolID::CHAT_MESSAGE_VIEW, false},
    {ObjectPoolID::MECHANIC_FACE, false},
};
}  // namespace

// Hands out the table itself, not a copy. The array is static and const, so the pointer stays
// valid for the whole run, and count tells the caller where to stop, as there is no end marker.
const WarmUpPools::Entry* WarmUpPools::entries(std::size_t& count) {
  // Derived from the array, so a new row is counted without a change here: nineteen rows give 19.
  count = sizeof(kPools) / sizeof(kPools[0]);
  return kPools;
}

// Each factory is stored under its id by assignment, so calling this twice leaves the same map. It
// also means that a factory registered earlier for one of these ids is replaced by the default,
// while one registered afterwards takes its place.
void WarmUpPools::installDefaultFactories() {
  // The invisible track meshes are made with their surface type by the track
  // construction, never taken from here; the pool only has to exist.
  registerFactory(ObjectPoolID::INV_TRACKMESH_POOL_ID, []() -> std::shared_ptr<IPoolable> {
    // Whoever asks this factory for an object gets an error in the log and a null pointer, so the
    // result has to be checked before use.
    Logger::LogError("pool itm: invisible track meshes are made with their surface type, not from the pool");
    return nullptr;
  });
  // The cast gives the lambda the common IPoolable return type while the pointer keeps sharing
  // ownership of the new object. Each call makes a fresh object; reuse is not handled here. The
  // factories below follow the same pattern.
  registerFactory(ObjectPoolID::TF_POOL_ID,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<InfoTextField>()); });
  registerFactory(ObjectPoolID::ANIMATION_LEVELUP,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<LevelUpMovie>()); });
  registerFactory(ObjectPoolID::ANIMATION_HEATSPHERE,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<HeatsphereClip>()); });
  registerFactory(ObjectPoolID::ANIMATION_RESOURCEBUILDING,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<ResourceBuildingAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_DEBRIS,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<DebrisAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_THUNDER,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<ThunderAni>()); });
  // Once cast to IPoolable the concrete class no longer shows in the type, so a small, medium or
  // large clip registered under a neighbour's id would still compile. Check id and class together
  // when editing these lines.
  registerFactory(ObjectPoolID::ANIMATION_SMALLACC,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<SmallAccellerationAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_MEDIUMACC,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<MediumAccellerationAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_LARGEACC,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<LargeAccellerationAni>()); });
  // The coin clips come in two sizes, each with a pool and a factory of its own.
  registerFactory(ObjectPoolID::ANIMATION_SMALLCOIN,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<SmallCoinAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_MEDIUMCOIN,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<MediumCoinAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_GRAVITY,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<GravityAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_TRIGGER,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<TriggerAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_DRONE,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<DroneAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_LASER,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<LaserAni>()); });
  registerFactory(ObjectPoolID::ANIMATION_SUPERSPEED,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<SuperSpeedClip>()); });
  // The chat view has a working factory like the others and is made on request.
  registerFactory(ObjectPoolID::CHAT_MESSAGE_VIEW,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<ChatMessageView>()); });
  // The last row of the table as well. A further pooled class needs both a row in kPools and a
  // factory here.
  registerFactory(ObjectPoolID::MECHANIC_FACE,
                  [] { return std::static_pointer_cast<IPoolable>(std::make_shared<MechanicFace>()); });
}
