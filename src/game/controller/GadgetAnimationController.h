#pragma once
#include <vector>

#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"
#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

namespace platform {
class DisplayObjectContainer;
}

// Flies the picture of a collected coin from the track to the money display
// in the top right corner. The flights are tweens of 0.7 s; the controller
// owns a coin's picture from its collection until the flight ends.
class GadgetAnimationController : public IUpdateable, public IDisposable {
 public:
  static constexpr double FLIGHT_SECONDS = 0.7;

  // container: the layer the pictures fly in (the game layer); windowWidth
  // and windowHeight place the target at (0.9 W, 0.05 H) in it.
  GadgetAnimationController(const RaceServices& services, platform::DisplayObjectContainer* container,
                            double windowWidth, double windowHeight);
  ~GadgetAnimationController() override;
  void update(double) override {}
  void dispose() override;
  std::size_t flightsInProgress() const { return _animatedDO.size(); }

 private:
  void startFlight(const platform::DisplayObjectPtr& picture);
  void release(const platform::DisplayObjectPtr& picture);

  RaceListeners _listeners;
  platform::DisplayObjectContainer* _container;
  platform::Point _coinTarget;
  std::vector<platform::DisplayObjectPtr> _animatedDO;
  bool _disposed = false;
};
