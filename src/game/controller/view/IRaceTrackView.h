#pragma once
#include "controller/view/ICamFollow.h"

class IRaceDisplayObject;

// The three layers of a race track's display (background, occluded centre,
// foreground), which share one position, scale and pivot, so an object's x
// and y mean the same track pixels in each.
class IRaceTrackView {
 public:
  virtual ~IRaceTrackView() = default;
  virtual void addToBackgroundLayer(IRaceDisplayObject& object) = 0;
  virtual void addToForegroundLayer(IRaceDisplayObject& object) = 0;
  virtual void addToOccludingLayer(IRaceDisplayObject& object) = 0;
  virtual StagePoint getForegroundLocalToGlobal(StagePoint local) const = 0;
  virtual void orderLayers() = 0;
  virtual void createBuildupAnimation() = 0;
  virtual void createFinishedAnimation() = 0;
};
