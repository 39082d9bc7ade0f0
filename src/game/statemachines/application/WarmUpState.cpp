/*
 * Brings the application up in two paths chosen by _warmedUp. The first entry builds the object
 * and mesh pools, registers the gadget makers, then runs a chain of callbacks: tutorial, tracking,
 * notifications. The flag is set at the end of that chain, just before ON_WARMUP_DONE goes out, so
 * a later entry does no more than the music and rating calls and dispatches the same event at
 * once. The first and last callbacks drop their result when the state no longer has a parent
 * machine.
 */
#include "statemachines/application/WarmUpState.h"

#include <set>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "core/pool/ObjectPoolProvider.h"
#include "displayextension/TrackMesh.h"
#include "displayextension/TrackMeshPools.h"
#include "factory/TrackGadgetMakers.h"
#include "firebase/TrackingContext.h"
#include "model/SettingsModel.h"
#include "model/TrackSegmentDefinition.h"
#include "notifications/LocalNotificationContext.h"
#include "rating/RatingContext.h"
#include "serverapi/ServerAPI.h"
#include "sfx/SoundContext.h"
#include "sfx/SoundID.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "statemachines/application/WarmUpPools.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialContext.h"

void WarmUpState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: WarmUpState");
  if (SoundContext* sound = SoundContext::Instance()) {
    sound->playMusic(std::string(SoundID::THEME3));
    const auto& settings = ApplicationContext::Instance()->settings();
    // Without settings the music is switched off, the same as with a volume of 0.
    sound->toggleMusic(settings && settings->musicVolume() > 0);
  }
  if (!DeviceType::isWindows()) RatingContext::init(GameContext::Instance()->gameRules().get());
  if (_warmedUp) {
    dispatchTransitionEvent(ApplicationTransitions::ON_WARMUP_DONE);
    return;
  }
  // The order matters: registerAll() below relies on the object pools being there already.
  createObjectPools();
  createMeshPools();
  // The gadget kinds take their clips from the pools made above.
  TrackGadgetMakers::registerAll();
  if (DeviceType::isWindows()) ServerAPI::Instance()->setSlowConnection(SLOW_CONNECTION_MS);
  // The callback captures a bare this and reads it for the parent check, so the state object
  // itself has to outlive the loading.
  TutorialContext::Instance()->loadTutorial([this] {
    if (parentStateMachine() == nullptr) return;
    onTutorialLoaded();
  });
}

void WarmUpState::onTutorialLoaded() {
  TrackingContext::init([this] {
    LocalNotificationContext::init([this] {
      if (parentStateMachine() == nullptr) return;
      // Set before the dispatch, so that code reacting to the event already sees warmedUp() as
      // true.
      _warmedUp = true;
      dispatchTransitionEvent(ApplicationTransitions::ON_WARMUP_DONE);
    });
  });
}

void WarmUpState::createObjectPools() {
  // Factories installed earlier are kept; the defaults go in only when the table is empty.
  if (WarmUpPools::factories().empty()) WarmUpPools::installDefaultFactories();
  std::size_t count = 0;
  const WarmUpPools::Entry* pools = WarmUpPools::entries(count);
  ObjectPoolProvider& provider = ObjectPoolProvider::Instance();
  int made = 0;
  for (std::size_t i = 0; i < count; ++i) {
    auto it = WarmUpPools::factories().find(pools[i].id);
    // An entry without a usable factory gets no pool and isn't counted: with 10 entries of which 2
    // have none, at most 8 pools are made.
    if (it == WarmUpPools::factories().end() || !it->second) continue;
    // Keeps the existing pool and its objects, so a second call of this method doesn't replace
    // them.
    if (provider.hasPool(pools[i].id)) continue;
    provider.createNewPool(pools[i].id, it->second, pools[i].canBeFlushed);
    ++made;
  }
  Logger::Log("WarmUpState: " + std::to_string(made) + " of " + std::to_string(count) +
              " object pools made (the others wait for their classes)");
}

void WarmUpState::createMeshPools() {
  TrackMeshPools& pools = TrackMeshPools::Instance();
  std::set<std::string> seen;
  for (const auto& def : GameContext::Instance()->trackTypes()) {
    if (!def || !def->type()) continue;
    const std::string type = *def->type();
    // Segment types are expected to be unique; a second one of a type would
    // throw away the first pool's meshes while tracks may hold them.
    if (!seen.insert(type).second || pools.hasPool(type)) {
      Logger::LogWarning("WarmUpState: segment type " + type + " listed twice; its second pool is skipped");
      continue;
    }
    // The surface is drawn with the picture named after its type; the
    // type's "tile" names the tile of other views, not the track band.
    pools.createNewPool(type, MESHES_PER_SEGMENT_TYPE, [type](const std::string& id) {
      TextureProvider* textures = TextureProvider::Instance();
      return std::make_shared<TrackMesh>(id, textures ? textures->getTexture(AtlasID::RACING, type) : nullptr);
    });
  }
  Logger::Log("WarmUpState: " + std::to_string(seen.size()) + " mesh pools of " +
              std::to_string(MESHES_PER_SEGMENT_TYPE) + " meshes made");
}

void WarmUpState::exit() { State::exit(); }
