#pragma once
#include <functional>
#include <string>

// The states' side of the top-bar HUD and its one back button: show it, set
// the back button to a handler, reset it to a button that does nothing, hide
// it. Also the touch switch of the screen layers and the overlay clean-up of
// the error state. Until the HUD exists the calls are remembered and logged.
class StateHud {
 public:
  struct Backend {
    std::function<void()> show;
    std::function<void(std::function<void()> handler)> initBackButton;
    std::function<void()> resetBackButton;
    std::function<void(bool visible)> toggleBackButton;
    std::function<void(bool active)> toggleInteractable;
    std::function<void()> clearOverlay;
  };
  static void setBackend(Backend backend) { _backend = std::move(backend); }

  static void show();
  static void initBackButton(std::function<void()> handler);
  static void resetBackButton();
  static void toggleBackButton(bool visible);
  static void toggleInteractable(bool active);
  static void clearOverlay();

  // What the back button does now (none when reset or hidden), for the back
  // key and tests.
  static bool backButtonVisible() { return _visible; }
  static void pressBackButton();
  static bool shown() { return _shown; }
  static bool interactable() { return _interactable; }

 private:
  static inline Backend _backend;
  static inline std::function<void()> _handler;
  static inline bool _visible = false;
  static inline bool _shown = false;
  static inline bool _interactable = true;
};
