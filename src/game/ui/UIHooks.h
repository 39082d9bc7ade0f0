#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>

// The widgets' few calls into the rest of the game: the global bus, the tap
// sound, localised texts and number formats, and the layout measures. Each
// is one replaceable function so the toolkit runs headless in tests; the
// start-up installs the real services.
struct UIBus {
  using Handler = std::function<void()>;
  // Sends an event without data on the global bus, at once.
  static inline std::function<void(const std::string& name)> dispatch;
  // Listens to a bus event under an owner; unlisten removes that pair.
  static inline std::function<void(const std::string& name, const void* owner, Handler handler)> listen;
  static inline std::function<void(const std::string& name, const void* owner)> unlisten;

  static void send(const std::string& name) {
    if (dispatch) dispatch(name);
  }
  static void on(const std::string& name, const void* owner, Handler handler) {
    if (listen) listen(name, owner, std::move(handler));
  }
  static void off(const std::string& name, const void* owner) {
    if (unlisten) unlisten(name, owner);
  }
};

struct UISound {
  static inline std::function<void(const std::string& soundId)> play;
  static void playSound(const std::string& soundId) {
    if (play) play(soundId);
  }
};

struct UILoca {
  // key and "#name#" arguments -> text; without a provider the key itself
  // with its placeholders filled.
  static inline std::function<std::string(const std::string& key, const std::map<std::string, std::string>& args)>
      getLocaWithArgs;
  // The localisation's number format; bigNumbers gives the "K" form.
  static inline std::function<std::string(double value, bool bigNumbers)> formatNumber;

  static std::string text(const std::string& key, const std::map<std::string, std::string>& args = {});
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
