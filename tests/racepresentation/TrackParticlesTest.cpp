// The track's bursts: which event fires which emitter with how many
// particles, and where on the track's foreground layer they start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "layers/support/LayersFixture.h"
#include "model/EmitThunderParticleData.h"
#include "model/InventoryItem.h"
#include "model/SpawnParticlesModel.h"
#include "model/physics/gadgets/GadgetCollectData.h"
#include "particle/TrackParticleManager.h"
#include "platform/display/Quad.h"
#include "view/racetrack/BasicRaceTrackView.h"
#include "view/racetrack/clips/ThunderAni.h"

namespace {
class TrackParticles : public layerstest::LayersTest {
 protected:
  // The order counts: the manager is built on the view, and the thunder pool is there before
  // either. The pool provider is shared by all tests, so the pool is created only when it is not
  // there yet.
  void SetUp() override {
    layerstest::LayersTest::SetUp();
    auto& pools = ObjectPoolProvider::Instance();
    if (!pools.hasPool(ObjectPoolID::ANIMATION_THUNDER))
      pools.createNewPool<ThunderAni>(ObjectPoolID::ANIMATION_THUNDER, false);
    view = std::make_unique<BasicRaceTrackView>(nullptr, 960, 540);
    particles = std::make_unique<TrackParticleManager>(*view);
  }
  // Reverse of the set-up: the manager refers to the view and has to go first.
  void TearDown() override {
    particles.reset();
    view.reset();
    layerstest::LayersTest::TearDown();
  }
  // The alive particles of every emitter, by key of the first key naming it.
  int alive(const std::string& key) const { return particles->emitter(key)->lastActiveIndex(); }
  // Several keys may name the same emitter, so this list holds one key for each; adding a second
  // name for one of them would count its particles twice.
  int aliveEverywhere() const {
    int n = 0;
    for (const char* k : {"gadgetcoinssmall", "gadgetcoinsmedium", "gadgetaccellerationsmall", "gadgetxpsmall",
                          "gadgetxpmedium", "gadgetxpbig", "thunder_p"})
      n += alive(k);
    return n;
  }
  // A hook 40 x 20 at (100, 50) with its pivot at (10, 5), scaled 2: it covers (80, 40) .. (160, 80).
  static std::shared_ptr<platform::Quad> hook() {
    auto q = std::make_shared<platform::Quad>(40, 20, 0xFFFFFF);
    // The pivot offset grows with the scale: the left edge is 100 - 10 * 2 = 80 and the top 50 - 5
    // * 2 = 40. The size becomes 80 x 40, so the middle is (120, 60), which the tests expect as
    // the burst's start.
    q->setPosition(100, 50);
    q->setPivotX(10);
    q->setPivotY(5);
    q->setScale(2);
    return q;
  }
  // Declared before the manager, so that it is also destroyed after it.
  std::unique_ptr<BasicRaceTrackView> view;
  std::unique_ptr<TrackParticleManager> particles;
};
}  // namespace

TEST_F(TrackParticles, ACollectedGadgetBurstsFromTheMiddleOfItsHookByItsKind) {
  struct Case {
    const char* item;
    const char* emitter;  // none: no burst
    int count;
  };
  // The item's name is not always the emitter's: the large and medium acceleration gadgets both
  // fire the small emitter and differ only in their count, 10 against 6.
  for (Case c : {Case{"gadgetaccellerationlarge", "gadgetaccellerationsmall", 10},
                 Case{"gadgetaccellerationmedium", "gadgetaccellerationsmall", 6},
                 Case{"gadgetcoinssmall", "gadgetcoinssmall", 3}, Case{"gadgetcoinsmedium", "gadgetcoinsmedium", 3},
                 Case{"gadgetxpsmall", "gadgetxpsmall", 4}, Case{"gadgetxpmedium", "gadgetxpmedium", 7},
                 Case{"gadgetxpbig", "gadgetxpbig", 10}, Case{"gadgetgravity", nullptr, 0}}) {
    SCOPED_TRACE(c.item);
    // The fixture is rebuilt for each row so that the counts start from zero. The framework's own
    // TearDown then pairs with the last SetUp made here.
    TearDown();
    SetUp();
    auto data = std::make_shared<GadgetCollectData>();
    data->item = std::make_shared<InventoryItem>(nlohmann::json{{"tid", c.item}});
    data->emitterHook = hook();
    GlobalEventDispatcher::Instance().dispatchEventWith("gadgetcollected", false, data);
    if (!c.emitter) {
      // A gadget without a burst must leave every listed emitter empty. The row has no emitter
      // name, so the loop goes on before the checks that need one.
      EXPECT_EQ(aliveEverywhere(), 0);
      continue;
    }
    EXPECT_EQ(alive(c.emitter), c.count);
    EXPECT_EQ(aliveEverywhere(), c.count) << "one emitter only";
    // The middle of the hook's scaled area, not its position (100, 50), which is where its pivot
    // lies.
    const Vec2& at = *particles->emitter(c.emitter)->pixelPosition();
    EXPECT_DOUBLE_EQ(at.x, 120);
    EXPECT_DOUBLE_EQ(at.y, 60);
  }
}

TEST_F(TrackParticles, ADestroyedBuildingsColoursNeedItsPictureAndThunderOwesWhatItsClipsCannotShow) {
  auto& bus = GlobalEventDispatcher::Instance();
  // The event carries a null picture here: the manager has to take it and emit nothing.
  bus.dispatchEventWith(TrackParticleManager::EMIT_COLORS, false, platform::DisplayObjectPtr{});
  EXPECT_EQ(aliveEverywhere(), 0) << "no picture, no burst";
  bus.dispatchEventWith(TrackParticleManager::EMIT_COLORS, false, platform::DisplayObjectPtr(hook()));
  EXPECT_EQ(alive("gadgetcoinsmedium"), 15);
  EXPECT_DOUBLE_EQ(particles->emitter("gadgetcoinsmedium")->pixelPosition()->x, 120);

  auto thunder = std::make_shared<EmitThunderParticleData>();
  thunder->count = 15;
  *thunder->position = Vec2{300, -90};
  bus.dispatchEventWith(TrackParticleManager::EMIT_THUNDER, false, thunder);
  Emitter* t = particles->emitter(EmitThunderParticleData::ID);
  // Of the 15 asked for, only as many start as there are clips, so 15 - 10 = 5 stay owed.
  EXPECT_EQ(t->lastActiveIndex(), TrackParticleManager::THUNDER_CLIPS) << "ten clips; five owed";
  EXPECT_DOUBLE_EQ(t->pixelPosition()->x, 300);
  EXPECT_DOUBLE_EQ(t->pixelPosition()->y, -90);
  // The sender keeps its record and moves it: the burst already started stays put.
  thunder->position->x = 999;
  EXPECT_DOUBLE_EQ(t->pixelPosition()->x, 300);
  // The track's particles move only while the cinema steps them.
  // (A particle may be sent straight up or down, so either coordinate counts.)
  const double x0 = t->particleAt(0).x(), y0 = t->particleAt(0).y();
  // No frame is advanced here; the particle's movement comes from this direct call with 0.1
  // seconds.
  particles->update(0.1);
  EXPECT_TRUE(t->particleAt(0).x() != x0 || t->particleAt(0).y() != y0) << "the particle stood still";
}

TEST_F(TrackParticles, AStagePointBurstStartsThereWhereverTheCameraStands) {
  // Scale, pivot and offset are all moved off their plain values, so a burst that skipped the
  // conversion to the foreground's coordinates would miss the point.
  view->setCamScale(0.5);
  view->setCamPivotX(400);
  view->setCamX(-2000);
  view->setCamY(150);
  SpawnParticlesModel spawn;
  spawn.particleId = "gadgetcoinsmedium";
  spawn.emitterStagePosition = {480, 270};
  GlobalEventDispatcher::Instance().dispatchEventWith(TrackParticleManager::EMIT_PARTICLES, false, spawn);
  Emitter* e = particles->emitter("gadgetcoinsmedium");
  EXPECT_EQ(e->lastActiveIndex(), 3);
  // The emitter holds a foreground position. Mapping it back through the view must give the stage
  // point (480, 270) again, within rounding.
  const Vec2 local = *e->pixelPosition();
  const StagePoint back = view->getForegroundLocalToGlobal({local.x, local.y});
  EXPECT_NEAR(back.x, 480, 1e-6);
  EXPECT_NEAR(back.y, 270, 1e-6);
  spawn.particleId = "nosuchemitter";
  GlobalEventDispatcher::Instance().dispatchEventWith(TrackParticleManager::EMIT_PARTICLES, false, spawn);
  // The unknown id adds nothing: the total is still the 3 particles of the first burst.
  EXPECT_EQ(aliveEverywhere(), 3);
}
