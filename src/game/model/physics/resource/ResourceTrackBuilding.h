#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "context/BodyHandle.h"
#include "core/IUpdateable.h"
#include "core/pool/PoolableClip.h"
#include "model/EmitThunderParticleData.h"
#include "model/ObjectTrackModel.h"

class b2Body;
class IUpdateCycle;

// The building a trigger orb destroys: a static circle that bursts into
// eight debris pieces, which are then removed one by one.
class ResourceTrackBuilding : public ObjectTrackModel, public IUpdateable {
 public:
  static constexpr const char* DESTROYED = "resbuild_dest";
  static constexpr double REMOVE_NEXT_DEBRIS_DEFAULT = 0.3;  // seconds
  // Shared by every building; the race set-up sets both for each race.
  static inline double REMOVE_DEBRIS_DELAY = 1;   // seconds from the burst to the first removal
  static inline double REMOVE_NEXT_DEBRIS = 0.3;  // seconds between further removals
  static constexpr int DEBRIS_COUNT = 8;
  static constexpr double DEBRIS_DISTANCE = 2;  // metres from the centre

  // The race set-up's debris timing: an owned drone item removes a piece
  // every `value` seconds after 3 × value, a drone won by chance every 0.1 s
  // after 0.3 s, no drone every 0.3 s after 0.9 s.
  static void setDebrisTiming(bool hasDrone, std::optional<double> ownedDroneValue);

  ResourceTrackBuilding(int index, const Vec2& offset, bool isShowRoom);
  ~ResourceTrackBuilding() override;

  void initialize(CreatedTrackSegment& cts, const TrackData& trackData) override;
  void onDestroyTrigger();
  void update(double timedelta) override;
  void dispose() override;

  b2Body* buildingBody() const { return _buildingBody.body; }
  const std::shared_ptr<PoolableClip>& buildingView() const { return _buildingView; }
  const std::vector<BodyHandle>& debrisBodys() const { return _debrisBodys; }
  Vec2 position() const;  // metres
  double radius() const { return _radius; }

 private:
  double _radius = 3;    // metres
  Vec2 _offset;          // metres
  double _buildingSize;  // pixels
  double _debrisSize;    // pixels
  Vec2 _positionOffset;
  std::shared_ptr<EmitThunderParticleData> _emitThunderData = std::make_shared<EmitThunderParticleData>();
  BodyHandle _buildingBody;
  std::shared_ptr<PoolableClip> _buildingView;
  std::vector<BodyHandle> _debrisBodys;
  std::vector<std::shared_ptr<PoolableClip>> _debrisViews;
  double _nextDebrisTime = 0;
  IUpdateCycle* _cycle = nullptr;
  bool _disposed = false;
};
