#include "GadgetFixture.h"
#include "controller/ActiveGadgetsController.h"
#include "controller/GlobalRaceBus.h"
#include "controller/RaceServices.h"
#include "controller/car/StylesController.h"
#include "model/StylesModel.h"
#include "model/physics/gadgets/GadgetCollectData.h"

// Two wheels driven one metre above the whole track collect every coin and
// booster once, pay and count them, and start one effect per booster item.
TEST_F(GadgetFixture, CoinsAndBoostersOnGeneratedPartsAreCollectedOnceEach) {
  struct Case {
    const char* part;
    std::map<std::string, int> placements;  // item id -> segments carrying it
  };
  const Case cases[] = {
      {"part1", {{"gadgetcoinssmall", 6}}},
      {"part2", {{"gadgetcoinssmall", 8}, {"gadgetaccellerationsmall", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    SetUp();
    GlobalRaceBus bus;
    RaceServices services;
    services.bus = &bus;
    StylesController styles(services);
    ActiveGadgetsController active(services);
    std::vector<int> activeCounts;
    GlobalEventDispatcher::Instance().addEventListener("sagcoll", &activeCounts, [&](platform::Event&) {
      activeCounts.push_back(static_cast<int>(active.values().size()));
    });
    // The emitter hook is the sensor's clip, still on its place during the dispatch.
    int hooksOnTrack = 0;
    GlobalEventDispatcher::Instance().addEventListener("gadgetcollected", &hooksOnTrack, [&](platform::Event& e) {
      auto data = std::any_cast<std::shared_ptr<GadgetCollectData>>(e.data);
      if (data && data->item && data->emitterHook && data->emitterHook->x() != 0) ++hooksOnTrack;
    });

    const auto& segments = build({c.part});
    std::vector<BodyHandle> sensors;
    for (const auto& seg : segments)
      for (const BodyHandle& b : seg->managedBodys())
        if (b2Fixture* f = ctx()->firstFixture(b.body);
            f && f->IsSensor() && f->GetShape()->m_type == b2Shape::e_circle)
          sensors.push_back(b);
    b2Body* front = makeWheel({0, -1});
    b2Body* rear = makeWheel({0, -1});
    driveWheels(pathAboveTrack(1.0, 0.25), {front, rear}, 8);

    int coins = 0, boosters = 0;
    for (const auto& [id, segs] : c.placements) (id.find("coins") != std::string::npos ? coins : boosters) += segs * 3;
    EXPECT_EQ(count("gadgetcollected"), coins + boosters);
    EXPECT_EQ(hooksOnTrack, coins + boosters);
    EXPECT_EQ(count("sagcoll"), boosters);
    EXPECT_EQ(CollectMoneyHelper::Instance().gold(), coins * 5);
    for (const auto& [id, segs] : c.placements) {
      EXPECT_EQ(styles.styles()->getAsObject()["collected"][id], segs * 3) << id;
    }
    // However many boosters of one item are collected, one effect runs for it.
    for (int n : activeCounts) EXPECT_EQ(n, 1);
    // Every collected sensor is gone from the world.
    EXPECT_EQ(sensors.size(), static_cast<size_t>(coins + boosters));
    for (const BodyHandle& b : sensors) EXPECT_FALSE(ctx()->isLive(b));

    GlobalEventDispatcher::Instance().removeEventListener("sagcoll", &activeCounts);
    GlobalEventDispatcher::Instance().removeEventListener("gadgetcollected", &hooksOnTrack);
    active.dispose();
    styles.dispose();
    TearDown();
  }
}
