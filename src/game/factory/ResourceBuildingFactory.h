#pragma once
#include <memory>
#include <vector>

#include "core/pool/PoolableClip.h"
#include "core/utils/Vec2.h"
#include "model/PositionAndRotation.h"

class b2Body;

// Views, debris bodies and the debris ring of the resource buildings.
class ResourceBuildingFactory {
 public:
  static std::shared_ptr<PoolableClip> getBuildingView(double size);  // fitted into size × size px
  static std::shared_ptr<PoolableClip> getDebriesView(double size);   // 24 fps, fitted into size × size px
  // Inactive dynamic circles on the ring, in ring order.
  static std::vector<b2Body*> getDebrisBodies(const Vec2& absCenter, double radius, int count, double distance);
  // The first position straight below the centre, then round by 2π / count.
  static std::vector<PositionAndRotation> getOrbPositions(const Vec2& center, int orbCount, double distanceFac);
};
