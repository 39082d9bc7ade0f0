/*
 * Checks gadgets at two levels: objects made directly from a small JSON item, and the bodies and
 * clips that a fully built track holds. The factory cases need only an item's subtype, while the
 * placement cases run the fixture's build() first and then read the finished segments. Expected
 * sensor positions are worked out from the track's own centre points, so they follow the geometry
 * of the part.
 */
#include <typeindex>

#include "GadgetFixture.h"
#include "core/utils/InventoryItemHelper.h"
#include "factory/GadgetFactory.h"
#include "model/physics/gadgets/AccelerationGadget.h"
#include "model/physics/gadgets/BridgeGadget.h"
#include "model/physics/gadgets/CoinsGadget.h"
#include "model/physics/gadgets/HideGadget.h"
#include "model/physics/gadgets/JumpRampGadget.h"
#include "model/physics/gadgets/LoopingGadget.h"
#include "model/physics/gadgets/WallGadget.h"

namespace {
std::shared_ptr<InventoryItem> itemOf(const std::string& subtype, const std::string& id = "x") {
  return std::make_shared<InventoryItem>(nlohmann::json{{"tid", id}, {"itype", "gadget"}, {"subtype", subtype}});
}
}  // namespace

TEST_F(GadgetFixture, FactoryMakesTheClassOfEverySubtypeAndTellsModifiers) {
  struct Case {
    const char* subtype;
    // std::type_info cannot be copied, so the table holds its copyable wrapper.
    std::type_index cls;
    bool modifier;
  };
  const Case cases[] = {
      {"coin", typeid(CoinsGadget), false},      {"accelleration", typeid(AccelerationGadget), false},
      {"bridge", typeid(BridgeGadget), true},    {"ramp", typeid(JumpRampGadget), true},
      {"hide", typeid(HideGadget), true},        {"looping", typeid(LoopingGadget), true},
      {"gravity", typeid(GravityGadget), false}, {"wall", typeid(WallGadget), false},
  };
  for (const auto& c : cases) {
    auto gadget = GadgetFactory::createGadget(itemOf(c.subtype), 3, false);
    ASSERT_NE(gadget, nullptr) << c.subtype;
    // typeid yields the dynamic class only through a reference to the object; applied to the smart
    // pointer it would name the pointer's type.
    const auto& made = *gadget;
    EXPECT_EQ(std::type_index(typeid(made)), c.cls) << c.subtype;
    EXPECT_EQ(InventoryItemHelper::isModifierItem(itemOf(c.subtype)), c.modifier) << c.subtype;
    // The item helper decides from the item alone and the gadget from its own flags, so both are
    // held to the same expected value.
    EXPECT_EQ(gadget->isModifying() || gadget->isReplacing(), c.modifier) << c.subtype;
  }
  EXPECT_EQ(GadgetFactory::createGadget(nullptr, 1, false), nullptr);
}

TEST_F(GadgetFixture, PlacementObjectValidationStringAndClipOffsets) {
  auto coin = std::make_shared<CoinsGadget>(itemOf("coin", "gadgetcoinssmall"), 12, false);
  EXPECT_EQ(coin->getValidationString(), "gadgetcoin12");
  EXPECT_EQ(coin->getAsObject(), (nlohmann::json{{"tid", "gadgetcoinssmall"}, {"indpos", 12}}));
  // Disposing drops the item, so the checks that read its id come first.
  coin->dispose();
  EXPECT_EQ(coin->item(), nullptr);

  // Every clip starts 0.1 s further into its animation than the one before, across tracks.
  const double before = GadgetTrackModel::ANIMATION_ADVANCED_TIME;
  build({"part1"});
  // 18 clips, so the shared offset must grow by 1.8 s; only the difference is compared because the
  // static value carries over from earlier builds.
  const int coinsOnPart1 = 6 * 3;
  EXPECT_NEAR(GadgetTrackModel::ANIMATION_ADVANCED_TIME - before, 0.1 * coinsOnPart1, 1e-9);
}

TEST_F(GadgetFixture, CoinAndBoosterSensorsSitOneMetreAboveTheSegmentCentre) {
  // part1 starts flat: every detail segment runs along x.
  const auto& segments = build({"part1"});
  struct Case {
    int index;
    double offset;
  };
  for (const Case& c : {Case{4, 1.5}, Case{14, 1.5}}) {
    auto& seg = *segments[static_cast<size_t>(c.index)];
    ASSERT_EQ(seg.managedBodys().size() >= 3, true);
    const Vec2 centre = track->getCenterPointForIndex(c.index);
    std::vector<double> xs;
    for (const BodyHandle& b : seg.managedBodys()) {
      b2Fixture* f = ctx()->firstFixture(b.body);
      // The segment's managed bodies can include solid ones, which are skipped here.
      if (!f->IsSensor()) continue;
      EXPECT_NEAR(f->GetShape()->m_radius, 0.8, 1e-6);
      EXPECT_EQ(f->GetFilterData().categoryBits, PhysicsContext::TRACK_CATEGORY_BIT);
      // Y grows downwards, so one metre above is centre.y - 1.
      EXPECT_NEAR(b.body->GetPosition().y, centre.y - 1, 1e-4);
      xs.push_back(b.body->GetPosition().x);
    }
    // Stops the test before xs[0] to xs[2] are read; their left-to-right order is the order in
    // which the segment lists its bodies.
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], centre.x - c.offset, 1e-4);
    EXPECT_NEAR(xs[1], centre.x, 1e-4);
    EXPECT_NEAR(xs[2], centre.x + c.offset, 1e-4);
    // The clips are pooled visuals of the segment, placed on their sensors in pixels.
    int clips = 0;
    for (const auto& v : seg.pooledVisuals()) clips += dynamic_cast<TestClip*>(v.get()) != nullptr;
    EXPECT_EQ(clips, 3);
  }
}
