#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "controller/view/IRaceCinema.h"
#include "controller/view/null/NullRaceViewFactory.h"

class TrackConstruction;
class TrackModel;

// A race cinema without pictures: it builds the track's bodies over the
// following frames, puts up the start wall and the finish-line sensor
// (which asks for "racefinished" when a wheel of the player's car touches
// it) and keeps what the camera was told.
class NullRaceCinema : public IRaceCinema {
 public:
  NullRaceCinema(TrackModel& track, NullRaceViewFactory& views);
  ~NullRaceCinema() override;

  void init(std::function<void()> onDone, std::function<void()> onFailed) override;
  void update(double) override { ++updates; }
  IRaceTrackView* raceTrackView() override { return &_views; }
  void setCameraScale(double s) override { scale = s; }
  void setFollowObject(ICamFollow* f) override { follow = f; }
  void jumpToFollowObjectImmediately() override {}
  void setVProvider(IVelocityProvider* p) override { vProvider = p; }
  void initStartWall() override;
  void initFinishLine() override;
  void playCarFinishedAnimation() override {}
  double getCameraFollowSmoothing() const override { return smoothing; }
  void setCameraFollowSmoothing(double s) override {
    smoothing = s;
    smoothings.push_back(s);
  }
  void toggleVisible(bool v) override { visible = v; }
  void dispose() override;

  ICamFollow* follow = nullptr;
  IVelocityProvider* vProvider = nullptr;
  double scale = 0;
  double smoothing = 0.275;
  std::vector<double> smoothings;  // every value the follow smoothing was set to
  bool visible = true;
  int updates = 0;

 private:
  TrackModel& _track;
  NullRaceViewFactory& _views;
  std::unique_ptr<TrackConstruction> _build;
};
