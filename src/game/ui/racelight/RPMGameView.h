#pragma once
#include <functional>

#include "platform/tween/Tween.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

class AccelerationController;
class CarDefinition;

// The rev meter of the head-start game: a bar with the engine's head-start
// window marked, a needle at the engine's power and a blinking hint. Its
// owner steps it every frame.
class RPMGameView : public KPanel {
 public:
  // random: uniform in [0, 1) for the window's flicker outside it.
  RPMGameView(const AccelerationController& acc, const CarDefinition& def, std::function<double()> random = {});
  ~RPMGameView() override;
  void update(double seconds);
  void dispose() override;

  double startFraction() const { return _start; }
  double endFraction() const { return _end; }
  const std::string& hintKey() const { return _hintKey; }
  const platform::DisplayObjectPtr& needle() const { return _needle; }
  const platform::DisplayObjectPtr& window() const { return _window; }
  double needleOffset() const { return _offset; }
  double effectiveWidth() const { return _effective; }

 private:
  void blink();

  const AccelerationController* _acc;
  double _start = 0, _end = 1, _effective = 0, _offset = 0;
  platform::DisplayObjectPtr _meter, _window, _needle;
  KTextFieldPtr _hint;
  std::string _hintKey;
  std::function<double()> _random;
  platform::TweenId _blink = 0;
  bool _disposed = false;
};
