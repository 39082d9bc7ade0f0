#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/IUpdateable.h"
#include "core/pool/PoolableClip.h"
#include "model/LaserData.h"
#include "platform/display/DisplayObjectContainer.h"

class CarModel;

// The fight drone: hovers 200 px above the car's body picture, lagging
// behind it, and fires a 50 ms laser beam at every debris piece removed.
class DroneController : public IUpdateable {
 public:
  static constexpr double DRONE_FOLLOW_SMOOTHING = 0.06;  // share of the distance per update
  static constexpr double DRONE_OFFSET_Y = -200;          // pixels
  static constexpr int LASER_TIME = 50;                   // ms

  // foregroundLayer: the track view's foreground layer, asked for when the
  // track is built.
  DroneController(const CarModel& car, std::function<platform::DisplayObjectContainer*()> foregroundLayer);
  ~DroneController() override;

  void onInitDone();
  void update(double timedelta) override;
  void dispose();

  const std::shared_ptr<PoolableClip>& droneView() const { return _droneView; }
  std::size_t runningLasers() const { return _runningLasers.size(); }

 private:
  void onDebrisDestroyed(const platform::DisplayObjectPtr& piece);
  void endLaser(LaserData* data);

  const CarModel* _car;
  std::function<platform::DisplayObjectContainer*()> _foregroundLayer;
  std::shared_ptr<PoolableClip> _droneView;
  std::vector<std::unique_ptr<LaserData>> _runningLasers;
  bool _disposed = false;
};
