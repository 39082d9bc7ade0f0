#pragma once
#include <memory>

#include "controller/view/ICamFollow.h"
#include "controller/view/IRaceCinema.h"
#include "controller/view/IReplayCinema.h"
#include "platform/time/Timer.h"
#include "view/racetrack/BasicRaceTrackCinema.h"

class BackgroundGrid;
class BackgroundSky;
class CameraView;
class CarModel;
class TrackParticleManager;

// The cinema of a race (with the player's car) and of a replay (without):
// the camera follows the car or a ghost, zooms out with speed and lifts the
// view over a fall, frames by the gravity's direction, scrolls the sky and
// the grid behind the track, and steps the track's particles.
class RaceTrackCinema : public BasicRaceTrackCinema, public IRaceCinema, public IReplayCinema {
 public:
  static constexpr double ZOOM_RANGE = 0.4;
  static constexpr double SOFTENING = 0.035;
  static constexpr double FOLLOW_SMOOTHING = 0.275;
  static constexpr double BEAM_WIDTH = 600, BEAM_HEIGHT = 100;  // pixels
  static constexpr double BEAM_TIME = 300;                      // ms

  // bgLayer: where the sky and the grid go (the game's background layer).
  RaceTrackCinema(platform::DisplayObjectContainer* container, platform::DisplayObjectContainer* bgLayer,
                  std::shared_ptr<TrackModel> track, CarModel* car, platform::DisplayObjectPtr carView,
                  double windowWidth, double windowHeight);
  ~RaceTrackCinema() override;

  // IRaceCinema and IReplayCinema
  void init(std::function<void()> onDone, std::function<void()> onFailed) override;
  void init(std::function<void()> onDone) override { init(std::move(onDone), nullptr); }
  void update(double timedelta) override;
  IRaceTrackView* raceTrackView() override;
  void setCameraScale(double scale) override;
  void setFollowObject(ICamFollow* follow) override;
  void jumpToFollowObjectImmediately() override;
  void setVProvider(IVelocityProvider* provider) override { _vProvider = provider; }
  void initStartWall() override { BasicRaceTrackCinema::initStartWall(); }
  void initFinishLine() override { initSensorFinishLine(); }
  void playCarFinishedAnimation() override;
  void toggleVisible(bool visible) override { BasicRaceTrackCinema::toggleVisible(visible); }
  bool trackShown() const override { return trackShownOnScreen(); }
  void showHeadStartBeam(double leftPx, double topPx) override;
  platform::DisplayObjectContainer* droneLayer() override;
  void setGlobalCameraAncor(double x, double y) override;
  void setGlobalCamTargetX(double x) override;
  double getCameraFollowSmoothing() const override;
  void setCameraFollowSmoothing(double value) override;
  void dispose() override;

  StagePoint& globalCamTarget() { return _goal; }
  CameraView* camera() const { return _camera.get(); }
  TrackParticleManager* particles() const { return _particles.get(); }
  BackgroundSky* sky() const { return _sky.get(); }
  BackgroundGrid* grid() const { return _grid.get(); }
  // The head start's beam while it shows.
  const platform::DisplayObjectPtr& headStartBeam() const { return _beam; }

 protected:
  void initRaceTrackView() override;
  // A replay behind a menu screen shows its sky and grid from the first
  // frame and the track once built; only the race builds behind the warp.
  bool showsLoadingWarp() const override { return _car != nullptr; }

 private:
  void onGravity(double gx, double gy);

  platform::DisplayObjectContainer* _bgLayer;
  CarModel* _car;
  IVelocityProvider* _vProvider = nullptr;
  std::unique_ptr<CameraView> _camera;
  std::unique_ptr<TrackParticleManager> _particles;
  std::shared_ptr<BackgroundSky> _sky;
  std::shared_ptr<BackgroundGrid> _grid;
  double _baseScale = 1.0, _targetScale = 1.0, _baseTargetY = 0.0;
  StagePoint _goal;
  platform::DisplayObjectPtr _beam;
  platform::DelayedCallId _beamEnd{};
  bool _racedisposed = false;
};
