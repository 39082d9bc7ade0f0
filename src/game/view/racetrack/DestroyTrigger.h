/*
 * Declares a track object that goes one way from waiting to fired to disposed. The building is set
 * from outside, while the contact and timer handlers are private and reached only through
 * callbacks.
 */
#pragma once
#include <memory>

#include "core/pool/PoolableClip.h"
#include "core/utils/STimer.h"
#include "model/ObjectTrackModel.h"
#include "platform/display/Sprite.h"

class ResourceTrackBuilding;
class PhysicsUserData;
class b2Body;

// The trigger orb: when a wheel of the player's car touches it, lightning
// strikes its building, which bursts 200 ms later.
class DestroyTrigger : public ObjectTrackModel {
 public:
  static constexpr int DESTROY_DELAY = 200;  // ms

  DestroyTrigger(int index, const Vec2& offset, bool isShowRoom);
  ~DestroyTrigger() override;

  void initialize(CreatedTrackSegment& cts, const TrackData& trackData) override;
  void setBuilding(ITrackGadget* building) override;
  void dispose() override;

  ResourceTrackBuilding* building() const { return _building; }
  b2Body* sensorBody() const { return _sensorBody; }
  bool fired() const { return _triggerOnlyOnce; }
  const std::shared_ptr<PoolableClip>& thunderAni() const { return _thunderAni; }

 private:
  void onSensorTrigger(PhysicsUserData* otherUserData, b2Body* myBody);
  void onDestroyDelay();

  // Set by the first fitting contact and not cleared again, so a fired trigger cannot be used a
  // second time.
  bool _triggerOnlyOnce = false;
  // Not owned; null before setBuilding() and after dispose().
  ResourceTrackBuilding* _building = nullptr;
  Vec2 _offset;
  std::shared_ptr<PoolableClip> _sensorView;
  std::shared_ptr<PoolableClip> _thunderAni;
  std::shared_ptr<platform::Sprite> _thunderCont;
  std::unique_ptr<STimer> _destroyDelay;
  b2Body* _sensorBody = nullptr;
  // The only strong reference; resetting it marks the object as gone for the contact callback, so
  // it must not be copied elsewhere.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _disposed = false;
};
