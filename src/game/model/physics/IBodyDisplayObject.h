#pragma once

// The display object that mirrors one body on screen, as the body adapter
// sees it: a pose in pixels and radians, and a release that takes it off the
// display and hands it back to its pool or frees it.
class IBodyDisplayObject {
 public:
  virtual ~IBodyDisplayObject() = default;
  virtual void setPose(double xPx, double yPx, double rotationRad) = 0;
  // Remove from the parent; pooled views go back to their pool, animated
  // clips leave the animation clock, everything else is disposed.
  virtual void releaseView() = 0;
};
