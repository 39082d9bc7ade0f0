#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>

// The widgets' few calls into the rest of the game: the global bus, the tap
// sound, localised texts and number formats, and the layout measures.
// The global bus: events without data, at once; listeners by owner.
struct UIBus {
  using Handler = std::function<void()>;
  static void send(const std::string& name);
  static void on(const std::string& name, const void* owner, Handler handler);
  static void off(const std::string& name, const void* owner);
};

// Sound effects through the sound context; tests may install a recorder.
struct UISound {
  static inline std::function<void(const std::string& soundId)> play;  // replaces the sound context when set
  static void playSound(const std::string& soundId);
};

// Localised texts and numbers through the localisation provider; without
// one (tools, tests) the key with its placeholders filled and a plain
// number form.
struct UILoca {
  static std::string text(const std::string& key, const std::map<std::string, std::string>& args = {});
  // A text about a count: the key's ".one" form for exactly one where the
  // language has it ("Use your last rescue?"), the key itself otherwise.
  // The args carry the count's text as the key wants it.
  static std::string countText(const std::string& key, double count,
                               const std::map<std::string, std::string>& args = {});
  static std::string number(double value, bool bigNumbers = true);
};

// Layout measures of the logical stage.
struct UILayout {
  static constexpr double LAYOUT_PADDING = 13;     // stage units
  static constexpr double LAYOUT_PADDING_X2 = 26;  // stage units
  static inline double WINDOW_WIDTH = 960;         // stage units
  static inline double WINDOW_HEIGHT = 640;        // stage units
  // The standard button's size: the "ingame" picture "button".
  static double getButtonWidth();
  static double getButtonHeight();
};
