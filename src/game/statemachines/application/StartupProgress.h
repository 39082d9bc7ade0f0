#pragma once
#include <functional>
#include <string>

// The start-up states report their step (a text key and the bar's fill,
// 0..1) here. The loading screen shows it; every step is also logged, so a
// run without a screen still tells where start-up stands.
class StartupProgress {
 public:
  using Shower = std::function<void(const std::string& text, double fill)>;

  // Looks the key up (placeholder "#name#" replaced by name when given).
  static void show(const std::string& key, double fill, const std::string& name = {});
  // A line for the player that is not a loca key lookup (already a text).
  static void showText(const std::string& text, double fill);
  static void setShower(Shower shower) { _shower = std::move(shower); }
  // The loading screen goes away once the game runs.
  static void close();
  static const std::string& lastText() { return _lastText; }
  static double lastFill() { return _lastFill; }

 private:
  static inline Shower _shower;
  static inline std::string _lastText;
  static inline double _lastFill = 0;
};
