#pragma once
#include <functional>
#include <memory>

#include "core/IUpdateable.h"
#include "platform/display/Sprite.h"

class CarBodyView;
class CarDefinition;

// The afterglow of a won rev start: an additive copy of the body that shows
// for the first second after "ks_rpmwon", flickers out in the second, then goes.
class CarSuperSpeedView : public platform::Sprite, public IUpdateable {
 public:
  static constexpr double AFTERGLOW_SECONDS = 2.0;
  explicit CarSuperSpeedView(std::shared_ptr<CarDefinition> def, std::function<double()> random = {});
  ~CarSuperSpeedView() override;
  void update(double seconds) override;
  void dispose() override;
  bool glowing() const { return _copy != nullptr; }
  bool copyVisible() const;

 private:
  void start();
  void stop();
  std::shared_ptr<CarDefinition> _def;
  std::shared_ptr<CarBodyView> _copy;
  double _timeLeft = 0.0;
  bool _registered = false, _listening = false, _started = false;
  std::function<double()> _random;
};
