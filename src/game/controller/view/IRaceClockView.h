#pragma once

// The race clock on the UI layer with its time-out warning (pulsing clock
// and the growing corner pictures).
class IRaceClockView {
 public:
  virtual ~IRaceClockView() = default;
  virtual void setTime(double timeLeft) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool visible() const = 0;
  // Shows the corner pictures behind the HUD and starts the warning.
  virtual void startWarning(double durationSeconds) = 0;
  // Hides the corners and ends the pulsing; a second stop does nothing.
  virtual void stopWarning() = 0;
};
