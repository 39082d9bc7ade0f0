#pragma once
#include <memory>
#include <optional>

#include "controller/view/IRaceInput.h"
#include "core/IDisposable.h"
#include "platform/events/EventDispatcher.h"
#include "ui/KPanel.h"

class CarDefinition;
class STimer;
namespace platform {
class DisplayObject;
class Image;
class Stage;
}  // namespace platform

// The race's two-thumb input: a touch that begins on the left half brakes,
// one on the right half accelerates, both at once on a jetpack car fire the
// special ability; the arrow keys brake and accelerate too. Touches are read
// on the stage, whatever they hit. The flags change on a 16 ms timer; a
// marker shows under each thumb that counts (in its corner while only an
// arrow key holds that side). One instance at a time.
class CarControlUI : public IRaceInput, public IDisposable {
 public:
  static constexpr double DEFAULT_AREA_SCALE = 1.5;
  static constexpr int DECISION_INTERVAL_MS = 16;

  // Makes the instance when there is none and puts its markers into layer
  // (the UI layer); touches and keys are read on stage.
  static CarControlUI* create(std::shared_ptr<CarDefinition> def, platform::DisplayObjectContainer* layer,
                              platform::DisplayObject* stage, double windowWidth, double windowHeight);
  static CarControlUI* Instance() { return _instance.get(); }
  static void close();

  bool isAccelerating() const override { return _accelerating; }
  bool isBraking() const override { return _braking; }
  bool isSpecial() const override { return _special; }
  // One decision now, as the timer makes it (tests, and the first frame).
  void decide();
  platform::Image* gasMarker() const { return _gas.get(); }
  platform::Image* brakeMarker() const { return _brake.get(); }
  void dispose() override;
  ~CarControlUI() override;

 private:
  CarControlUI(std::shared_ptr<CarDefinition> def, platform::DisplayObjectContainer* layer,
               platform::DisplayObject* stage, double windowWidth, double windowHeight);
  void onTouch(platform::Event& e);
  void onKey(platform::Event& e, bool down);

  static inline std::unique_ptr<CarControlUI> _instance;
  bool _jetpack = false;
  double _windowWidth, _windowHeight;
  std::optional<int> _gasTouch, _brakeTouch;
  bool _accelerating = false, _braking = false, _special = false;
  bool _leftKey = false, _rightKey = false;
  std::shared_ptr<platform::Image> _gas, _brake;
  std::shared_ptr<KPanel> _panel;
  platform::DisplayObject* _stage = nullptr;
  platform::ListenerId _touchListener = 0, _keyDownListener = 0, _keyUpListener = 0;
  std::unique_ptr<STimer> _timer;
  bool _disposed = false;
};
