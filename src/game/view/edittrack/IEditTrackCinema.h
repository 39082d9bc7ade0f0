#pragma once
#include <functional>
#include <memory>

class TrackModel;

// The zoomed-out picture of the own track the editor works over: built once
// for one track model, scrolled to a segment, stepped while the editor shows.
class IEditTrackCinema {
 public:
  virtual ~IEditTrackCinema() = default;
  // Starts building; onBuilt is called once when the track stands.
  virtual void init(std::function<void()> onBuilt) = 0;
  virtual void onCenterOnSegment(int segmentIndex) = 0;
  virtual int currentIndex() const = 0;
  virtual const std::shared_ptr<TrackModel>& trackModel() const = 0;
  virtual void update(double timeDelta) = 0;
  virtual void dispose() = 0;
};
