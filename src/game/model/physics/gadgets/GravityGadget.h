#pragma once
#include <memory>
#include <vector>

#include "context/BodyHandle.h"
#include "core/utils/Vec2.h"
#include "core/pool/PoolableClip.h"
#include "platform/display/MovieClip.h"
#include "model/EmitThunderParticleData.h"
#include "model/GadgetTrackModel.h"

class PhysicsUserData;

// Turns the world's gravity into the ground of its segment when a wheel
// crosses its sensor, a 1 m wide strip reaching 200 m up from the track.
// The gravity gadgets of a track fire strictly in track order: only the
// first not yet fired sensor is active.
class GravityGadget : public GadgetTrackModel {
 public:
  static constexpr double SENSOR_WIDTH = 1;     // metres
  static constexpr double SENSOR_HEIGHT = 200;  // metres

  GravityGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom);

  // Forgets the sensors of the previous track; called when a build starts.
  static void resetSensorSequence();
  static const std::vector<BodyHandle>& sensorSequence() { return s_sensorSequence; }

  void initialize(CreatedTrackSegment& cts, const TrackData& trackData) override;
  platform::DisplayObjectPtr getGadgetView() override;
  void dispose() override;

  bool triggerd() const { return _triggerd; }
  const Vec2& gravityDirection() const { return _gravityDirection; }  // m/s², y down

 private:
  void onContact(PhysicsUserData* other);

  static inline std::vector<BodyHandle> s_sensorSequence;
  bool _triggerd = false;
  Vec2 _gravityDirection;
  platform::MovieClipPtr _gravityView;
  std::shared_ptr<EmitThunderParticleData> _emitThunderData = std::make_shared<EmitThunderParticleData>();
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
