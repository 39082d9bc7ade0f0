#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>

class IRaceBus;

// What the race's controllers need from the rest of the game: the event bus
// they raise and hear race events on, the state-switch request, sounds, info
// lines and the tutorial gates. The running game fills it from its contexts;
// a headless race or a test fills it with its own.
struct RaceServices {
  IRaceBus* bus = nullptr;
  std::function<void(const std::string& transition, std::any data)> requestSwitch;
  std::function<void(const std::string& soundId)> playSound;
  std::function<void(const std::string& musicId)> playMusic;
  // A line of the info text stack; id -1 asks for a new line, another id
  // reuses that line while it shows. Answers the line's id.
  std::function<std::int32_t(const std::string& text, std::uint32_t color, std::int32_t id)> showInfoMessage;
  std::function<bool(const std::string& sequenceId)> isTutorialSequenceFinished;
  // The active language's text for a key (the key itself when missing).
  std::function<std::string(const std::string& key)> loca;
  // The applied air-rotation setting (inverted: gas turns the nose down).
  std::function<bool()> invertedRotation;

  void raise(const std::string& event, std::any data = {}) const;
  void request(const std::string& transition, std::any data = {}) const {
    if (requestSwitch) requestSwitch(transition, std::move(data));
  }
  void sound(const std::string& id) const {
    if (playSound) playSound(id);
  }
  std::string text(const std::string& key) const { return loca ? loca(key) : key; }
  void music(const std::string& id) const {
    if (playMusic) playMusic(id);
  }
  bool inverted() const { return invertedRotation && invertedRotation(); }
  bool finished(const std::string& sequenceId) const {
    return isTutorialSequenceFinished && isTutorialSequenceFinished(sequenceId);
  }
};
