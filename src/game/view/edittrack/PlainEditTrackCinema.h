#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "view/edittrack/IEditTrackCinema.h"

class TrackConstruction;

// The editor's track picture drawn straight from the track construction: the
// built segments' visuals on the game layer at a fixed zoom, the camera
// gliding to the chosen segment's centre.
class PlainEditTrackCinema : public IEditTrackCinema {
 public:
  static constexpr double CAM_SCALE = 0.4;
  static constexpr double GLIDE_PER_SECOND = 6;  // share of the distance left, per second

  explicit PlainEditTrackCinema(std::shared_ptr<TrackModel> track);
  ~PlainEditTrackCinema() override;

  void init(std::function<void()> onBuilt) override;
  void onCenterOnSegment(int segmentIndex) override;
  int currentIndex() const override { return _index; }
  const std::shared_ptr<TrackModel>& trackModel() const override { return _track; }
  void update(double timeDelta) override;
  void dispose() override;

  bool built() const { return _built; }
  const TrackConstruction* construction() const { return _construction.get(); }
  // Where the camera heads: the chosen segment's centre, in track pixels.
  double targetX() const { return _targetX; }

 private:
  void place();
  void logBuilt(std::size_t createdSegments) const;

  std::shared_ptr<TrackModel> _track;
  std::unique_ptr<TrackConstruction> _construction;
  std::shared_ptr<platform::Sprite> _view;
  int _index = 0;
  bool _built = false;
  double _targetX = 0, _targetY = 0, _camX = 0, _camY = 0;
};
