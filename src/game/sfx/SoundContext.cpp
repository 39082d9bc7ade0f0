/*
 * Plays the game's effects and music by id, from sounds loaded out of a fixed table. loadSounds
 * has to finish before anything is heard, since playSound and playMusic look the id up in _sounds
 * and do nothing when it is missing. Effects go to MSFX and music to MBG, and neither is started
 * while one of the two mute flags is set. _musicPlaying names the track that is on, _lastMusic the
 * one to come back to after a stop.
 */
#include "sfx/SoundContext.h"

#include "chimebox/MBG.h"
#include "chimebox/MSFX.h"
#include "chimebox/MSound.h"
#include "context/ApplicationContext.h"
#include "core/logging/Logger.h"
#include "core/platform/ApplicationEvents.h"
#include "platform/files/Files.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"

namespace {
// Each id must be unique, as it becomes the key in _sounds, and must equal the text callers pass
// in. Volume, priority and looping are applied after loading.
constexpr SoundContext::SoundFile kFiles[] = {
    {"THEME3", "sfx/theme3.mp3", 0.5, true, SoundContext::PRIORITY_MUSIC},
    {"RACINGTHEME1", "sfx/racing.mp3", 0.1, true, SoundContext::PRIORITY_MUSIC},
    {"RACINGTHEME2", "sfx/theme2.mp3", 0.2, true, SoundContext::PRIORITY_MUSIC},
    {"FINISH", "sfx/finish.mp3", 0.5, false, SoundContext::PRIORITY_EFFECT},
    {"FINISH_SHORT", "sfx/finish_short.mp3", 0.4, false, SoundContext::PRIORITY_EFFECT},
    {"BUTTON_TAP", "sfx/buttontap.mp3", 1, false, SoundContext::PRIORITY_EFFECT},
    {"SUCCESS", "sfx/success.mp3", 0.5, false, SoundContext::PRIORITY_EFFECT},
    {"COINS", "sfx/coins.mp3", 1, false, SoundContext::PRIORITY_EFFECT},
    {"SUCCESS_ROCK", "sfx/successrock.mp3", 0.4, false, SoundContext::PRIORITY_EFFECT},
    {"GARAGE", "sfx/garage.mp3", 0.5, false, SoundContext::PRIORITY_EFFECT},
    {"CLAP_POS", "sfx/clap_pos.mp3", 0.5, false, SoundContext::PRIORITY_EFFECT},
    {"CLAP_NEG", "sfx/clap_neg.mp3", 1, false, SoundContext::PRIORITY_EFFECT},
    {"EXPLOSION", "sfx/explosion_wistle.mp3", 0.6, false, SoundContext::PRIORITY_EFFECT},
    {"GOOD", "sfx/good.mp3", 1, false, SoundContext::PRIORITY_EFFECT},
    {"RPM_START", "sfx/rpm1.mp3", 1, false, SoundContext::PRIORITY_EFFECT},
    {"RPM_END", "sfx/rpm2.mp3", 1, false, SoundContext::PRIORITY_EFFECT},
    {"CLOCK_BEEP", "sfx/clock.mp3", 1, false, SoundContext::PRIORITY_EFFECT},
    {"STAR1", "sfx/star_01.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
    {"STAR2", "sfx/star_02.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
    {"STAR3", "sfx/star_03.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
    {"STAR4", "sfx/star_04.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
    {"STAR5", "sfx/star_05.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
    {"STAR6", "sfx/star_06.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
    {"STAR7", "sfx/star_07.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
    {"STAR8", "sfx/star_08.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
    {"STAR9", "sfx/star_09.mp3", 0.2, false, SoundContext::PRIORITY_MINOR},
};
}  // namespace

const SoundContext::SoundFile* SoundContext::files(std::size_t& count) {
  count = std::size(kFiles);
  return kFiles;
}

void SoundContext::init() {
  // The old context goes first, so its listeners are removed before the new one adds its own.
  _instance.reset();
  _instance.reset(new SoundContext());
}

void SoundContext::destroyForTests() {
  _instance.reset();
  MSFX::cleanUp();
  MBG::cleanUp();
}

SoundContext::SoundContext() {
  platform::SoundSystem::instance().setAmbientMode(true);
  MSFX::init();
  MBG::init();
  auto& events = ApplicationEvents::Instance();
  // The stop leaves _lastMusic as it is, which lets the activation below start the same track
  // again.
  _deactivate = events.addEventListener(ApplicationEvents::DEACTIVATE, [this](platform::Event&) { stopMusic(); });
  _activate = events.addEventListener(ApplicationEvents::ACTIVATE, [this](platform::Event&) {
    ApplicationContext* app = ApplicationContext::Instance();
    // AppInitState makes the settings in its last step; an activation before that starts no music.
    if (app && app->settings()) playMusic();
  });
}

// Both listeners hold this pointer, so they must be removed here, or a later event would call into
// a deleted context.
SoundContext::~SoundContext() {
  ApplicationEvents::Instance().removeEventListener(_activate);
  ApplicationEvents::Instance().removeEventListener(_deactivate);
}

void SoundContext::loadSounds(std::function<void()> finished) {
  _loader = std::make_unique<SoundFileLoader>();
  for (const SoundFile& f : kFiles) _loader->addFile(f.id, platform::Files::inApplicationFolder(f.file).string());
  _loader->startLoading([this, finished](const SoundFileLoader::SoundMap& loaded) {
    for (const auto& [id, sound] : loaded) _sounds[id] = std::make_shared<MSound>(sound, 0, 1);
    // A file that failed to load has no entry and is skipped, so its id plays nothing later.
    // THEME3, once loaded, ends up with volume 0.5, PRIORITY_MUSIC and loops of -1, which repeat
    // it until it is stopped.
    for (const SoundFile& f : kFiles) {
      auto it = _sounds.find(f.id);
      if (it == _sounds.end()) continue;
      it->second->setVolume(f.volume);
      it->second->setPriority(f.priority);
      if (f.music) it->second->setLoops(-1);
    }
    if (finished) finished();
  });
}

std::shared_ptr<MSound> SoundContext::sound(const std::string& id) const {
  auto it = _sounds.find(id);
  return it == _sounds.end() ? nullptr : it->second;
}

void SoundContext::playSound(const std::string& soundId) {
  if (_playerMute || _deviceMute) return;
  if (auto s = sound(soundId)) MSFX::play(s);
}

// Without an id the last track is taken up again. While RACINGTHEME1 is on, asking for it returns
// early and does not restart it; after stopMusic the same request starts it. An id with no loaded
// sound changes neither field, and the present track plays on.
void SoundContext::playMusic(const std::optional<std::string>& soundId) {
  if (_playerMute || _deviceMute) return;
  const std::optional<std::string> id = soundId ? soundId : _lastMusic;
  if (!id || id == _musicPlaying) return;
  auto s = sound(*id);
  if (!s) return;
  _musicPlaying = id;
  _lastMusic = id;
  MBG::play(s);
}

void SoundContext::stopMusic() {
  MBG::stop();
  // Must be cleared, or playMusic would take the stopped track for one still on and return early.
  _musicPlaying.reset();
}

void SoundContext::toggleMusic(bool musicEnabled) {
  // Set before playMusic is called, which returns at once while the flag says muted.
  _playerMute = !musicEnabled;
  if (_playerMute) {
    stopMusic();
  } else {
    playMusic();
  }
}

void SoundContext::setDeviceMute(bool muted) {
  Logger::Log(std::string("is device mute? ") + (muted ? "true" : "false"));
  _deviceMute = muted;
  if (muted) stopMusic();
}
