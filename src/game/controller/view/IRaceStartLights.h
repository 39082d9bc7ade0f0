#pragma once

class AccelerationController;
class CarDefinition;

// The start lights (and, once the player has learnt it, the rev meter) as
// the start-lights state shows them. The state owns the one clock: it passes
// the seconds of the sequence passed so far every frame, and decides the
// lights-out itself.
class IRaceStartLights {
 public:
  virtual ~IRaceStartLights() = default;
  // lamps 1..5; acc and def only for the rev meter (withMeter).
  virtual void show(int lamps, bool withMeter, const AccelerationController* acc, const CarDefinition* def) = 0;
  // seconds: the sequence's time so far (kept over pauses); dt the frame's step.
  virtual void setElapsed(double seconds, double dt) = 0;
  // Takes the lights and the meter off and disposes them.
  virtual void hide() = 0;
};
