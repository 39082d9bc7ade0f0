#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/utils/Vec2.h"
#include "model/GadgetData.h"

// What the construction passes read of a track's geometry: the detail
// segments (7 vertices starting every 6, metres), their surface types, the
// gadget placements and each part's trigger orb and resource building, with
// indices counted over the whole track.
class ITrackDataSource {
 public:
  struct PartPlacement {
    int triggerIndex = 0;
    Vec2 triggerOffset;  // metres
    int orbIndex = 0;
    Vec2 orbOffset;  // metres
  };

  virtual ~ITrackDataSource() = default;
  virtual int detailSegmentCount() const = 0;
  virtual const std::vector<Vec2>& getDetailVertsForIndex(int index) const = 0;
  virtual std::string getVertType(int index) const = 0;
  // The first placement on that index, or nullptr.
  virtual const GadgetData* getGadgetDataForIndex(int index) const = 0;
  // One per track part, in slot order.
  virtual std::vector<PartPlacement> partPlacements() const = 0;
};
