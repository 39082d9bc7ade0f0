#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "sfx/SoundFileLoader.h"

class MSound;

// The game's audio: effects and one music track by sound id, with a
// cross-fade between tracks. The player's music setting silences effects as
// well as music; the device's mute stops the music and silences effects.
// Music tracks (the menu theme and the race themes) loop until another
// track is played or the music is stopped or switched off.
class SoundContext {
 public:
  // Who gives way when every mixer channel is busy: the coin stars, which
  // come in showers, to everything else; effects to the music.
  static constexpr int PRIORITY_MINOR = 0;
  static constexpr int PRIORITY_EFFECT = 1;
  static constexpr int PRIORITY_MUSIC = 2;
  struct SoundFile {
    const char* id;
    const char* file;  // relative to the application folder
    double volume;
    bool music;
    int priority;  // PRIORITY_MINOR, _EFFECT or _MUSIC
  };
  static const SoundFile* files(std::size_t& count);  // the 26 files

  static void init();  // a new context on every call
  static SoundContext* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~SoundContext();

  void loadSounds(std::function<void()> finished);
  void playSound(const std::string& soundId);
  void playMusic(const std::optional<std::string>& soundId = std::nullopt);
  void stopMusic();
  void toggleMusic(bool musicEnabled);
  // From the device's volume service (not on the development client).
  void setDeviceMute(bool muted);

  const std::optional<std::string>& musicPlaying() const { return _musicPlaying; }
  const std::optional<std::string>& lastMusic() const { return _lastMusic; }
  std::shared_ptr<MSound> sound(const std::string& id) const;

 private:
  SoundContext();
  std::map<std::string, std::shared_ptr<MSound>> _sounds;
  bool _playerMute = false;
  bool _deviceMute = false;
  std::optional<std::string> _musicPlaying;
  std::optional<std::string> _lastMusic;
  std::unique_ptr<SoundFileLoader> _loader;
  platform::ListenerId _activate = 0, _deactivate = 0;
  static inline std::unique_ptr<SoundContext> _instance;
};
