#pragma once
#include <functional>

class ICamFollow;
class IRaceTrackView;
class IVelocityProvider;
namespace platform {
class DisplayObjectContainer;
}

// What the race needs of its track cinema: the build behind the loading
// warp, the camera, the start wall and finish line, and the track view.
class IRaceCinema {
 public:
  virtual ~IRaceCinema() = default;
  // Builds the track over the following frames; onDone once it is built,
  // onFailed when it cannot be built.
  virtual void init(std::function<void()> onDone, std::function<void()> onFailed) = 0;
  virtual void update(double timedelta) = 0;
  virtual IRaceTrackView* raceTrackView() = 0;
  virtual void setCameraScale(double scale) = 0;
  virtual void setFollowObject(ICamFollow* follow) = 0;
  virtual void jumpToFollowObjectImmediately() = 0;
  virtual void setVProvider(IVelocityProvider* provider) = 0;
  virtual void initStartWall() = 0;
  // A sensor over the last detail segment that asks for "racefinished"
  // when a wheel of the player's car (sensor id "trigger") touches it.
  virtual void initFinishLine() = 0;
  virtual void playCarFinishedAnimation() = 0;
  // The camera's follow smoothing (share of the distance closed per frame);
  // the head start lowers it for its beam. A cinema without a camera keeps none.
  virtual double getCameraFollowSmoothing() const { return 0.0; }
  virtual void setCameraFollowSmoothing(double) {}
  virtual void toggleVisible(bool visible) = 0;
  // Whether the built track stands on the screen, the loading warp gone
  // (a cinema that draws nothing is always shown).
  virtual bool trackShown() const { return true; }
  // The head start's beam: the picture "carbeam" (600 x 100 px) with its
  // left edge and top at these track pixels, over the car, for 300 ms.
  virtual void showHeadStartBeam(double /*leftPx*/, double /*topPx*/) {}
  // The layer the fight drone flies in (the track view's foreground), once
  // the track is built; none without a display.
  virtual platform::DisplayObjectContainer* droneLayer() { return nullptr; }
  virtual void dispose() = 0;
};
