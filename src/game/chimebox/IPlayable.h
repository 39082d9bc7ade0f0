#pragma once
#include <cmath>
#include <memory>

namespace platform {
class SoundChannel;
}

// What the players need of a sound.
class IPlayable {
 public:
  virtual ~IPlayable() = default;
  // From a position in milliseconds, or from the sound's start for NaN.
  virtual std::shared_ptr<platform::SoundChannel> play(double position = std::nan("")) = 0;
  virtual void fadeIn() = 0;   // from the start, rising from silence to the volume
  virtual void fadeOut() = 0;  // falling to silence, then stopping
  virtual double stop() = 0;   // at once; the playing position in milliseconds
};
