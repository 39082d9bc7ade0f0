#pragma once
#include "model/GadgetTrackModel.h"

// A solid, bouncy slab 40 m long and 3 m thick parallel to its segment, at
// the item's value (metres) along the segment's normal, drawn with the
// segment's own surface.
class WallGadget : public GadgetTrackModel {
 public:
  static constexpr double WALL_WIDTH = 40;  // metres
  static constexpr double WALL_HEIGHT = 3;  // metres

  WallGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom);

  void initialize(CreatedTrackSegment& cts, const TrackData& trackData) override;
  platform::DisplayObjectPtr getGadgetView() override;
  void dispose() override;

  const Vec2& bodyPos() const { return _bodyPos; }  // metres

 private:
  Vec2 _cornerA;
  Vec2 _cornerB;
  Vec2 _bodyPos;
  Vec2 _normal;
  Vec2 _direction;
  CreatedTrackSegment* _cts = nullptr;
  const TrackData* _trackData = nullptr;
};
