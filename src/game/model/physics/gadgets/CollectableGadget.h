#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/GadgetTrackModel.h"

class b2Body;
class PhysicsUserData;

// The row of three round sensors that coins and boosters share: 0.8 m
// circles one metre above the segment's centre, at the offsets along the
// segment, each with its own clip; each sensor is collected once.
class CollectableGadget : public GadgetTrackModel {
 public:
  CollectableGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom, double offset,
                    double viewSizeFactor);

  void initialize(CreatedTrackSegment& cts, const TrackData& trackData) override;
  platform::DisplayObjectPtr getGadgetView() override;
  void dispose() override;

  double radius() const { return _radius; }  // metres

 protected:
  // What a collection does besides filling the payload; ownBody is the
  // sensor's body, ownView its clip.
  virtual void onCollected(PhysicsUserData* own, b2Body* ownBody) = 0;
  void onContact(PhysicsUserData* own, b2Body* ownBody);

  double _radius = 0.8;
  double _offset;          // metres between neighbouring sensors
  double _viewSizeFactor;  // clip box = radius × factor × 30 pixels
  std::vector<b2Body*> _collected;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
