#pragma once
#include <memory>
#include <vector>

#include "context/BodyHandle.h"
#include "core/utils/Vec2.h"
#include "helper/IsVisibleHelper.h"
#include "model/physics/gadgets/ReplacingGadgetTrackModel.h"

class b2Body;

// A hanging chain of planks in place of the segments it covers: dynamic
// planks joined to each other and to two static anchors. The planks are
// active only while at least one end of the bridge is shown.
class BridgeGadget : public ReplacingGadgetTrackModel {
 public:
  static constexpr double PLANK_THICKNESS = 1;  // metres

  BridgeGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom);

  void modifyTrack(const std::vector<CreatedTrackSegment*>& createdTrackSegments) override;
  platform::DisplayObjectPtr getGadgetView() override;
  void dispose() override;

  const std::vector<BodyHandle>& bridgeSegments() const { return _bridgeSegments; }

 private:
  b2Body* createAnchorBody(const Vec2& vertLeft, const Vec2& vertRight, std::vector<BodyHandle>& bodyOutcome);
  b2Body* createBridgeSegmentBody(const Vec2& vertLeft, const Vec2& vertRight, std::vector<BodyHandle>& bodyOutcome);
  platform::DisplayObjectPtr getUserDataForBridgeSegment(double width);
  void connectBodys(b2Body* bodyLeft, b2Body* bodyRight);
  static void setVertsToOrigin(Vec2& vertA, Vec2& vertB);
  void onBridgeVisibilityChange(bool value);

  std::vector<BodyHandle> _bridgeSegments;
  std::shared_ptr<IsVisibleHelper> _vhA;
  std::shared_ptr<IsVisibleHelper> _vhB;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
