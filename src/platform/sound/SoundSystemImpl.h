#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/app/Pollers.h"
#include "platform/sound/SoundSystem.h"

namespace platform {

// The device session now open, 0 when none. A plain int so that sounds freed
// during process exit, after the system itself is gone, can still ask.
extern int gOpenAudioSession;

// Shared by the sound system, sounds and channels (not a public header).
struct SoundSystem::Impl {
  bool initialised = false;
  bool silent = true;
  bool muted = false;
  bool ambient = false;
  int session = 0;  // counts device openings; chunks belong to one
  int frequency = 44100;
  int outputChannels = 2;
  int bytesPerSample = 2;
  PollerId poller = 0;

  std::vector<std::shared_ptr<SoundChannel>> playing;
  std::map<int, std::shared_ptr<SoundChannel>> byMix;  // mixer channel -> channel
  std::vector<std::shared_ptr<SoundChannel>> ended;    // to complete at the next poll
  std::vector<std::function<void()>> deliveries;       // load results

  void bind(int mixChannel, const std::shared_ptr<SoundChannel>& ch);
  void unbind(SoundChannel& ch);
  // With every mixer channel busy: halts the oldest playing sound that gives
  // way to one of this priority (see Sound::play) and answers its mixer
  // channel, -1 when none gives way.
  int freeChannelFor(int priority);
  void removePlaying(const SoundChannel* ch);
  static void forgetFinished(int mixChannel);
  int mixVolume(double volume) const;
  double bytesPerMs() const { return frequency * outputChannels * bytesPerSample / 1000.0; }
};

}  // namespace platform
