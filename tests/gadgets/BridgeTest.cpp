/*
 * The bridge is found among the gadgets of the built segments, its planks, joints and anchors are
 * checked, and then a layer holding the track's visuals is scrolled past it. After each scroll the
 * count of enabled plank bodies must be 18 or 0. The steps share one layer, so each starts from
 * the visibility the step before it left.
 */
#include "GadgetFixture.h"
#include "core/utils/OccludingSidescroller.h"
#include "model/physics/ViewUserData.h"
#include "model/physics/gadgets/BridgeGadget.h"

// "part8" carries a bridge over six segments: 18 planks in a chain of 19
// joints between two anchors; the planks run only while an end is shown.
TEST_F(GadgetFixture, BridgeOfPart8CountsItsPlanksAndRunsThemOnlyWhileAnEndIsShown) {
  const auto& segments = build({"part8"});
  BridgeGadget* bridge = nullptr;
  for (const auto& s : segments)
    for (const auto& g : s->gadgets())
      if (auto* b = dynamic_cast<BridgeGadget*>(g.get())) bridge = b;
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->bridgeSegments().size(), 18u);
  // 17 joints between neighbouring planks plus one to the anchor at each end. The count covers the
  // whole world, so a joint from anything else would break it.
  EXPECT_EQ(ctx()->world()->GetJointCount(), 19);
  int anchors = 0;
  // Anchors are told from the other managed bodies by the car's collision group on their first
  // fixture.
  for (const auto& s : segments)
    for (const BodyHandle& b : s->managedBodys())
      if (ctx()->firstFixture(b.body)->GetFilterData().groupIndex == PhysicsContext::CAR_GROUP_INDEX) {
        ++anchors;
        EXPECT_FALSE(b.body->IsSleepingAllowed());
      }
  EXPECT_EQ(anchors, 2);
  // No layer has shown anything yet, so the planks must start switched off.
  for (const BodyHandle& p : bridge->bridgeSegments()) {
    EXPECT_FALSE(p.body->IsEnabled());
    auto* record = dynamic_cast<ViewUserData*>(ctx()->userDataOf(p.body).get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->viewAdapter()->id(), "bridgesegment");
  }
  auto planksOn = [&] {
    int on = 0;
    for (const BodyHandle& p : bridge->bridgeSegments()) on += p.body->IsEnabled();
    return on;
  };

  // The track view's centre layer shows the cells around the screen.
  OccludingSidescroller layer(240);
  for (const auto& v : TrackConstruction::collectVisuals(construction->createdTrackSegments())) layer.addChild(v);
  // Track vertices are in metres and the layer in pixels, at 30 pixels per metre. The left end is
  // taken one metre, or 30 pixels, before its first vertex.
  const double leftEnd = (track->getDetailVertsForIndex(8).front()->x - 1) * 30;
  const double rightEnd = (track->getDetailVertsForIndex(13).back()->x) * 30;
  struct Step {
    const char* where;
    double layerX;
    int planks;
  };
  // A layer at -(leftEnd - 100) puts the left end at screen x 100, as leftEnd - (leftEnd - 100) =
  // 100. With -(rightEnd + 3000) the right end lies 3000 pixels left of the screen's edge, and the
  // left end further still.
  const Step steps[] = {
      {"start: bridge off screen", 0, 0},
      {"left end on screen", -(leftEnd - 100), 18},
      {"right end on screen", -(rightEnd - 100), 18},
      {"both ends behind the screen", -(rightEnd + 3000), 0},
      {"back on the right end", -(rightEnd - 500), 18},
  };
  bool first = true;
  for (const Step& s : steps) {
    layer.setX(static_cast<float>(s.layerX));
    first ? layer.updateVisibleForced() : layer.updateVisible();
    first = false;
    EXPECT_EQ(planksOn(), s.planks) << s.where;
  }
  layer.dispose();
}
