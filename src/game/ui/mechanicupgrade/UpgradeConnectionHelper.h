#pragma once
#include "platform/display/DisplayObjectContainer.h"

class MechanicUpgradeView;

// The elbow line between two cells of the mechanic tree: horizontal out of
// the left cell, vertical in the gap's middle (only for cells at different
// heights), horizontal into the right cell.
class UpgradeConnectionHelper {
 public:
  // Returns the number of segments added.
  static int drawConnection(platform::DisplayObjectContainer& container, const MechanicUpgradeView& from,
                            const MechanicUpgradeView& to);
};
