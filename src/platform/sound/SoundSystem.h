#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Sound;
class SoundChannel;

struct SoundLoadResult {
  bool ok = false;
  std::string error;  // set when the file could not be read or decoded
};

// Sound output on SDL2_mixer. Without an audio device (CI, a machine with no
// sound card) the system runs silent: loading, playing, positions and
// completions all work by the clock, nothing is heard. Every callback runs
// on the game thread from the system's poller.
class SoundSystem {
 public:
  static constexpr int MIXER_CHANNELS = 32;  // sounds heard at once

  static SoundSystem& instance();

  // Opens the audio device; falls back to silent mode with one log line when
  // there is none, or when allowDevice is false. Later calls do nothing
  // until shutdown(). Returns true when a device is open.
  bool init(bool allowDevice = true);
  void shutdown();  // stops every channel and closes the device
  bool isInitialised() const;
  bool isSilent() const;

  // Mute keeps every channel running and its volume remembered.
  void setMuted(bool muted);
  bool isMuted() const;

  // Whether sound follows the device's silent switch. Desktops have none:
  // the setting is kept and logged only.
  void setAmbientMode(bool ambient);
  bool isAmbientMode() const;

  std::size_t playingCount() const;

  // Delivers load results and channel completions; the poller calls it.
  void poll();

  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

 private:
  friend class Sound;
  friend class SoundChannel;
  SoundSystem();
  ~SoundSystem();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
