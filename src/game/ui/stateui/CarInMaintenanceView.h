#pragma once
#include <functional>
#include <memory>

#include "core/IUpdateable.h"
#include "ui/KLabeledIcon.h"
#include "ui/KPanel.h"

class CarDefinition;

// The countdown of a car in maintenance. When the time is up (and at least
// two seconds after the panel was made) it calls its owner once to reload
// the car.
class CarInMaintenanceView : public KPanel, public IUpdateable {
 public:
  static constexpr double GRACE_SECONDS = 5;     // added to the server's maintenance end
  static constexpr double MIN_WAIT_SECONDS = 2;  // before the time-is-up callback may run

  CarInMaintenanceView(double width, double height, std::shared_ptr<CarDefinition> car, std::function<void()> timeIsUp);
  ~CarInMaintenanceView() override;
  void update(double timeDelta) override;
  void dispose() override;

  const std::shared_ptr<KLabeledIcon>& timeLabel() const { return _time; }
  bool triggered() const { return _triggered; }

 private:
  std::shared_ptr<CarDefinition> _car;
  std::function<void()> _timeIsUp;
  std::shared_ptr<KLabeledIcon> _time;
  bool _triggered = false;
  double _minTime = MIN_WAIT_SECONDS;
  bool _registered = false;
};
