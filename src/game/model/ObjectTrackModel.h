#pragma once
#include "core/IDisposable.h"
#include "core/utils/Vec2.h"
#include "factory/ITrackGadget.h"

// Anything placed on one detail segment of a track: gadgets, trigger orbs
// and resource buildings.
class ObjectTrackModel : public ITrackGadget, public IDisposable {
 public:
  ObjectTrackModel(int indexPosition, bool isShowRoom) : _indexPosition(indexPosition), _isShowRoom(isShowRoom) {}

  void initialize(CreatedTrackSegment& segment, const TrackData& track) override {
    (void)segment;
    (void)track;
  }
  void dispose() override {}

  int indexPosition() const { return _indexPosition; }  // detail-segment index in the whole track
  bool isShowRoom() const { return _isShowRoom; }       // the shop's preview of one part: nobody drives

 protected:
  int _indexPosition;
  bool _isShowRoom;
};
