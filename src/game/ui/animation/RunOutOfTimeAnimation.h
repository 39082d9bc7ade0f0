#pragma once
#include <vector>

#include "core/IDisposable.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/Tween.h"

// The last seconds of the race time: the clock pulses (a fly-in again and
// again) while the dark corners grow and darken over the duration.
class RunOutOfTimeAnimation : public IDisposable {
 public:
  static constexpr double PULSE_SECONDS = 1.0;
  RunOutOfTimeAnimation(platform::DisplayObjectPtr clock, std::vector<platform::DisplayObjectPtr> corners,
                        double duration);
  ~RunOutOfTimeAnimation() override;
  // Cancels the corners' tweens and hides them; a pulse under way runs to
  // its end, no new one starts.
  void stop();
  void dispose() override;
  bool pulsing() const { return _loop; }

 private:
  void pulse();
  platform::DisplayObjectPtr _clock;
  std::vector<platform::DisplayObjectPtr> _corners;
  float _restScaleX = 1, _restScaleY = 1;
  bool _loop = true;
};
