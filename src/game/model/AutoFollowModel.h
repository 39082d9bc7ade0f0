#pragma once
#include <vector>

#include "controller/view/ICamFollow.h"
#include "core/IUpdateable.h"
#include "core/utils/Vec2.h"

class IRaceTrackView;
class TrackData;

// A camera target that glides along a track, one detail vertex per stretch
// time, to its end and back, for ever (the replay of a track without ghosts).
class AutoFollowModel : public ICamFollow, public IUpdateable {
 public:
  // vps: seconds per vertex; containerScale: the replay container's x scale.
  AutoFollowModel(IRaceTrackView* trackView, double containerScale, double vps, const TrackData& track);

  void update(double timedelta) override;
  void dispose();

  double x() const override { return _x; }
  double y() const override { return _y; }
  StagePoint globalPosition() const override { return _globalPosition; }
  double width() const override { return 0.0; }
  double height() const override { return 0.0; }

  bool walkingForward() const { return _current == &_forward; }
  std::size_t glideVertexCount() const { return _forward.size(); }

 private:
  double _x = 0.0, _y = 0.0;
  std::vector<Vec2> _forward, _backward;
  std::vector<Vec2>* _current = &_forward;
  std::size_t _index = 0;
  Vec2 _from, _to;
  double _stretchTime;
  double _timeLeft;
  double _containerScale;
  IRaceTrackView* _trackView;
  StagePoint _globalPosition;
};
