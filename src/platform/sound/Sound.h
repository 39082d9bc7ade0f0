#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/sound/SoundSystem.h"

namespace platform {

// A sound file held in memory.
class Sound : public std::enable_shared_from_this<Sound> {
 public:
  // Reads and decodes the file now; done (if given) gets the outcome from the
  // next poll, also on success, so callers may treat loading as asynchronous.
  static std::shared_ptr<Sound> load(const std::string& path, std::function<void(const SoundLoadResult&)> done = {});
  ~Sound();

  bool isLoaded() const { return _loaded; }
  const std::string& path() const { return _path; }
  // Length of one play in milliseconds; 0 when unknown (compressed files in
  // silent mode).
  double lengthMs() const { return _lengthMs; }

  // Plays from startMs; every repeat starts again at startMs. loops: how many
  // times the sound repeats after the first play, negative for ever. volume
  // 0..1. Never null: a sound that failed to load, or no free mixer channel,
  // gives a channel that runs by the clock without output.
  //
  // priority: with every mixer channel busy, the sound takes the channel of
  // the oldest playing sound of a lower priority; sounds of priority 0 (the
  // minor ones, e.g. a ladder of coin stars) also give way to each other,
  // the oldest to the newest. The sound that gave way runs on by the clock
  // without output, its completion still to come.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1, int priority = 0);

  struct Data;

 private:
  Sound() = default;
  std::string _path;
  bool _loaded = false;
  double _lengthMs = 0;
  bool _lengthKnown = true;  // false: loaded, but the length cannot be told
  std::shared_ptr<Data> _data;
  friend class SoundChannel;
  friend class SoundSystem;
};

// One playing instance of a sound.
class SoundChannel {
 public:
  ~SoundChannel();
  void setVolume(double volume);  // 0..1
  double volume() const { return _volume; }
  // Stops the channel; returns the position in milliseconds. No completion
  // follows a stop.
  double stop();
  bool isPlaying() const { return _playing; }
  // Whether it has a mixer channel, so that it is heard.
  bool audible() const { return _mixChannel >= 0; }
  int priority() const { return _priority; }
  // Position within the sound in milliseconds.
  double positionMs() const;

  std::function<void()> onComplete;  // once, when the last repeat has ended

  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

 private:
  friend class Sound;
  friend class SoundSystem;
  SoundChannel() = default;
  double elapsedMs() const;
  bool endedByClock() const;
  void applyVolume();
  void release();

  std::shared_ptr<Sound> _sound;
  double _startMs = 0;
  int _loops = 0;
  double _volume = 1;
  double _startedAt = 0;   // clock ms when play began
  double _stoppedPos = 0;  // position at stop or end
  bool _playing = false;
  int _mixChannel = -1;  // mixer channel, -1 when none
  int _priority = 0;
  void* _chunk = nullptr;  // the mixer's view of the sound from startMs
};

}  // namespace platform
