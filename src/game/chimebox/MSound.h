#pragma once
#include <memory>

#include "chimebox/IPlayable.h"

namespace platform {
class Sound;
class Timer;
}  // namespace platform

// One playable sound with a target volume and timed fades: every 40 ms the
// volume moves by 0.05, for at most 100 ticks. Starting anything stops a
// running fade first, so one fade runs per sound at a time.
class MSound : public IPlayable {
 public:
  static constexpr double FADE_INTERVAL_MS = 40;
  static constexpr double FADE_STEP = 0.05;
  static constexpr int FADE_MAX_TICKS = 100;

  // loops: repeats after the first play, negative for ever.
  explicit MSound(std::shared_ptr<platform::Sound> sound, int loops = 0, double volume = 1);
  ~MSound() override;

  double volume() const { return _currentVolume; }
  double targetVolume() const { return _volume; }
  // Ignored when equal to the target or below 0; otherwise rounded to two
  // decimals and applied to a playing channel at once.
  void setVolume(double value);
  int loops() const { return _loops; }
  void setLoops(int loops) { _loops = loops; }
  // Which sounds give way to it when every mixer channel is busy (see
  // platform::Sound::play): 0 the minor ones, higher the more it matters.
  int priority() const { return _priority; }
  void setPriority(int priority) { _priority = priority; }

  std::shared_ptr<platform::SoundChannel> play(double position = std::nan("")) override;
  void fadeIn() override;
  void fadeOut() override;
  double stop() override;
  void cleanUp();

  const std::shared_ptr<platform::SoundChannel>& lastChannel() const { return _lastChannel; }
  bool fading() const;

 private:
  void stopFade();
  void startFade(bool rising);
  void applyVolume();

  std::shared_ptr<platform::Sound> _sound;
  std::shared_ptr<platform::SoundChannel> _lastChannel;
  double _startTime = 0;  // ms
  int _loops;
  int _priority = 0;
  double _volume = 1;
  double _currentVolume = 1;
  std::unique_ptr<platform::Timer> _fade;
};
