#pragma once
#include <functional>

class ICamFollow;
class IRaceTrackView;

// What a track replay needs of the track cinema made without a car: the
// build, the camera and the track view.
class IReplayCinema {
 public:
  virtual ~IReplayCinema() = default;
  // Builds the track over the following frames; onDone once it is built.
  virtual void init(std::function<void()> onDone) = 0;
  virtual void update(double timedelta) = 0;
  virtual IRaceTrackView* raceTrackView() = 0;
  virtual void setCameraScale(double scale) = 0;
  virtual void setGlobalCameraAncor(double x, double y) = 0;
  virtual void setGlobalCamTargetX(double x) = 0;
  virtual void initFinishLine() = 0;
  virtual void setFollowObject(ICamFollow* follow) = 0;
  virtual void jumpToFollowObjectImmediately() = 0;
  virtual void dispose() = 0;
};
