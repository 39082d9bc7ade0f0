#pragma once
#include <memory>

#include "view/edittrack/IEditTrackCinema.h"
#include "view/racetrack/BasicRaceTrackCinema.h"

// The own-track editor's cinema: the track built as for a race (no car)
// behind the loading warp, shown zoomed out at a fixed scale, and scrolled
// softly so that a chosen track part comes to the middle of the screen with
// the track's height there at half the window height.
class EditRaceTrackCinema : public BasicRaceTrackCinema, public IEditTrackCinema {
 public:
  static constexpr double CAM_SCALE = 0.15;
  static constexpr double SCROLL_EASING = 0.25;  // share of the distance left, per frame
  static constexpr double SNAP_DISTANCE = 10;    // px: the scroll ends this close

  EditRaceTrackCinema(platform::DisplayObjectContainer* container, std::shared_ptr<TrackModel> track,
                      double windowWidth, double windowHeight);
  ~EditRaceTrackCinema() override;

  // IEditTrackCinema. onBuilt also runs when the track cannot be built (after
  // a log line), so the editor opens over an empty picture instead of hanging.
  void init(std::function<void()> onBuilt) override;
  void onCenterOnSegment(int segmentIndex) override;
  int currentIndex() const override { return _currentIndex; }
  void setCurrentIndex(int index) { _currentIndex = index; }
  const std::shared_ptr<TrackModel>& trackModel() const override { return _editTrack; }
  void update(double timeDelta) override;
  void dispose() override;

  bool softScrolling() const { return _softScroll; }
  double targetX() const { return _targetX; }

 protected:
  void onBuilt() override;

 private:
  std::shared_ptr<TrackModel> _editTrack;
  bool _softScroll = false;
  double _targetX = 0;
  int _currentIndex = 0;
  double _centerY;
  bool _editDisposed = false;
};
