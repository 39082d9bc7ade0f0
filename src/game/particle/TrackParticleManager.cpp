/*
 * Turns events of the global bus, and one direct call for the finish, into particle bursts on the
 * track view. _emitters owns the emitters, _byKey points into it by gadget or event key, and
 * _counts holds the burst size of a key. A burst places the emitter and adds particles; update
 * then moves them. The constructor fills both tables before it adds the listeners that read them,
 * and dispose removes the listeners before it empties the tables.
 */
#include "particle/TrackParticleManager.h"

#include "core/GlobalEventDispatcher.h"
#include "core/particles/emittermodules/AdderModuleRoundExplosion.h"
#include "core/particles/emittermodules/UpdateModuleMovement.h"
#include "core/particles/emittermodules/UpdateModuleScaleTo.h"
#include "core/pool/ObjectPoolProvider.h"
#include "model/EmitThunderParticleData.h"
#include "model/SpawnParticlesModel.h"
#include "model/physics/gadgets/GadgetCollectData.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "view/racetrack/BasicRaceTrackView.h"

namespace {
double contentScale() { return TextureProvider::Instance() ? TextureProvider::Instance()->scaleFactor() : 1.0; }

// The middle of the rectangle an object covers in its parent, from its own
// position, pivot, scale and size.
Vec2 centreOf(const platform::DisplayObject& o) {
  // The pivot is in the object's own units and is scaled here, while width and height are added as
  // they are. With x 100, pivot 20, scale 2 and width 80, left is 60 and the centre is 100.
  const double left = o.x() - o.pivotX() * o.scaleX();
  const double top = o.y() - o.pivotY() * o.scaleY();
  return {left + o.width() / 2, top + o.height() / 2};
}

// Can return fewer than n clips, or none when the pool does not exist or hands out nothing that
// can be displayed.
std::vector<platform::DisplayObjectPtr> thunderClips(int n) {
  std::vector<platform::DisplayObjectPtr> out;
  auto& pools = ObjectPoolProvider::Instance();
  if (!pools.hasPool("ANIMATION_THUNDER")) return out;
  for (int i = 0; i < n; ++i) {
    auto clip = std::dynamic_pointer_cast<platform::DisplayObject>(pools.getNextObjectFromPool("ANIMATION_THUNDER"));
    if (!clip) continue;
    const platform::Rectangle b = clip->localBounds();
    // The pivot goes to the middle of the drawn content, so a clip scales and is placed around its
    // centre. The bounds need not start at 0: b.x of -10 and width 40 give a pivot of 10.
    clip->setPivotX(b.x + b.width / 2);
    clip->setPivotY(b.y + b.height / 2);
    out.push_back(clip);
  }
  return out;
}
}  // namespace

TrackParticleManager::TrackParticleManager(BasicRaceTrackView& view) : _view(&view) {
  const double s = contentScale();
  const std::vector<std::string> colours = {"p_red", "p_green", "p_blue"};
  const auto images = [](const char* key) {
    return Emitter::getParticleImagesFromTex(PARTICLES_PER_EMITTER, AtlasID::RACING, key);
  };
  Emitter& small = add(Emitter::getParticleImagesFromTextures(PARTICLES_PER_EMITTER, AtlasID::RACING, colours), 2 * s,
                       -2 * s, 200, 600);
  Emitter& medium = add(Emitter::getParticleImagesFromTextures(PARTICLES_PER_EMITTER, AtlasID::RACING, colours), 2 * s,
                        -2 * s, 200, 600);
  Emitter& boost = add(images("boostani_1"), 3 * s, -3 * s, 200, 600);
  Emitter& xpSmall = add(images("xpani_small_1"), 2 * s, -2 * s, 200, 600);
  Emitter& xpMedium = add(images("xpani_middle_1"), 2 * s, -2 * s, 200, 600);
  Emitter& xpBig = add(images("xpani_big_1"), 2 * s, -2 * s, 200, 600);
  Emitter& thunder = add(thunderClips(THUNDER_CLIPS), 2 * s, -s, 50, 150);
  // Several keys may share an emitter: the three acceleration gadgets use one, and the medium
  // coins share theirs with the building colours. A burst for one key therefore moves the emitter
  // of the others too.
  _byKey = {{"gadgetcoinssmall", &small},
            {"gadgetcoinsmedium", &medium},
            {EMIT_COLORS, &medium},
            {"gadgetaccellerationsmall", &boost},
            {"gadgetaccellerationmedium", &boost},
            {"gadgetaccellerationlarge", &boost},
            {"gadgetxpsmall", &xpSmall},
            {"gadgetxpmedium", &xpMedium},
            {"gadgetxpbig", &xpBig},
            {EmitThunderParticleData::ID, &thunder}};
  // Thunder has no entry because its event brings its own count.
  _counts = {{"gadgetcoinssmall", 3},
             {"gadgetcoinsmedium", 3},
             {EMIT_COLORS, 15},
             {"gadgetaccellerationsmall", 3},
             {"gadgetaccellerationmedium", 6},
             {"gadgetaccellerationlarge", 10},
             {"gadgetxpsmall", 4},
             {"gadgetxpmedium", 7},
             {"gadgetxpbig", 10}};

  auto& bus = GlobalEventDispatcher::Instance();
  bus.addEventListener("gadgetcollected", this, [this](platform::Event& e) {
    // The pointer form of any_cast yields null for another payload type where the reference form
    // would throw, so an event with unexpected data is ignored. The type must match exactly,
    // including the shared_ptr around it.
    const auto* data = std::any_cast<std::shared_ptr<GadgetCollectData>>(&e.data);
    if (!data || !*data || !(*data)->item || !(*data)->emitterHook) return;
    // The item's id is the key for both the emitter and the count; an id without an emitter shows
    // nothing.
    const std::string id = (*data)->item->id();
    emitAtHook(id, *(*data)->emitterHook, count(id));
  });
  bus.addEventListener(EMIT_COLORS, this, [this](platform::Event& e) {
    const auto* hook = std::any_cast<platform::DisplayObjectPtr>(&e.data);
    if (hook && *hook) emitAtHook(EMIT_COLORS, **hook, count(EMIT_COLORS));
  });
  bus.addEventListener(EMIT_THUNDER, this, [this](platform::Event& e) {
    const auto* data = std::any_cast<std::shared_ptr<EmitThunderParticleData>>(&e.data);
    Emitter* em = emitter(EmitThunderParticleData::ID);
    if (!data || !*data || !(*data)->position || !em) return;
    // This position is used as it comes, with no conversion, so the sender must give it in the
    // emitter's coordinates.
    em->setPixelPosition(std::make_shared<Vec2>(*(*data)->position));
    em->addParticles((*data)->count);
  });
  bus.addEventListener(EMIT_PARTICLES, this, [this](platform::Event& e) {
    const auto* data = std::any_cast<SpawnParticlesModel>(&e.data);
    if (!data || !_view) return;
    Emitter* em = emitter(data->particleId);
    if (!em) return;
    // The sender gives a stage position, but the emitter draws in the foreground's coordinates, so
    // the point is converted first.
    const StagePoint local =
        _view->getForegroundGlobalToLocal({data->emitterStagePosition.x, data->emitterStagePosition.y});
    em->setPixelPosition(std::make_shared<Vec2>(Vec2{local.x, local.y}));
    em->addParticles(count(data->particleId));
  });
}

TrackParticleManager::~TrackParticleManager() { dispose(); }

Emitter& TrackParticleManager::add(const std::vector<platform::DisplayObjectPtr>& images, double scaleFrom,
                                   double scaleTo, double minSpeed, double maxSpeed) {
  // Created without a container; the view then sets the emitter's stage, so _view must be set
  // before add is called.
  auto e = std::make_unique<Emitter>(images, nullptr, platform::BlendMode::Normal);
  _view->setEmitterStage(*e);
  e->setAdderModule(std::make_shared<AdderModuleRoundExplosion>(minSpeed, maxSpeed, 0.5, 1, 50));
  e->updateModules().push_back(std::make_shared<UpdateModuleMovement>());
  e->updateModules().push_back(std::make_shared<UpdateModuleScaleTo>(scaleFrom, scaleFrom, scaleTo, scaleTo));
  _emitters.push_back(std::move(e));
  // The vector holds pointers, so this reference and those in _byKey stay valid while more
  // emitters are added.
  return *_emitters.back();
}

Emitter* TrackParticleManager::emitter(const std::string& key) const {
  auto it = _byKey.find(key);
  return it == _byKey.end() ? nullptr : it->second;
}

// An unknown key counts as 0 particles.
int TrackParticleManager::count(const std::string& key) const {
  auto it = _counts.find(key);
  return it == _counts.end() ? 0 : it->second;
}

void TrackParticleManager::emitAtHook(const std::string& key, const platform::DisplayObject& hook, int n) {
  Emitter* em = emitter(key);
  if (!em) return;
  em->setPixelPosition(std::make_shared<Vec2>(centreOf(hook)));
  em->addParticles(n);
}

void TrackParticleManager::update(double seconds) {
  for (auto& e : _emitters) e->update(seconds);
}

void TrackParticleManager::doCoinAnimationOnCarView(const platform::DisplayObject& carView) {
  // Borrows the small-coin emitter but passes its own count of 50 in place of the 3 from the
  // table.
  Emitter* em = emitter("gadgetcoinssmall");
  if (!em || !_view) return;
  // The bounds are measured in the foreground's space, so they can be used as the emitter position
  // directly. With b.x 200 and width 100 the burst starts at x 290.
  const platform::Rectangle b = carView.getBounds(_view->foregroundNoOcc().get());
  em->setPixelPosition(std::make_shared<Vec2>(Vec2{b.x + 0.9 * b.width, b.y}));
  em->addParticles(50);
}

// The destructor calls this again after an explicit dispose; the flag turns the second call into a
// no-op. The bus handlers capture this, so they must be removed before the object goes away.
void TrackParticleManager::dispose() {
  if (_disposed) return;
  _disposed = true;
  auto& bus = GlobalEventDispatcher::Instance();
  for (const char* name : {"gadgetcollected", EMIT_COLORS, EMIT_THUNDER, EMIT_PARTICLES})
    bus.removeEventListener(name, this);
  for (auto& e : _emitters) e->dispose();
  _emitters.clear();
  // These pointers refer to the emitters just destroyed. With the map empty, emitter() returns
  // null.
  _byKey.clear();
  _counts.clear();
  _view = nullptr;
}
