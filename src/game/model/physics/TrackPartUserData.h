#pragma once
#include "model/physics/PhysicsUserData.h"

// The record of a track body: its surface type ("street" … "prem", or
// "bridgesegment"), read by the tire contacts.
class TrackPartUserData : public PhysicsUserData {
 public:
  explicit TrackPartUserData(std::string trackSegmentType)
      : PhysicsUserData(TRACK_DATA), _trackSegmentType(std::move(trackSegmentType)) {}
  const std::string& trackSegmentType() const { return _trackSegmentType; }

 private:
  std::string _trackSegmentType;
};
