#pragma once
#include <functional>
#include <string>

// The states' side of the top-bar HUD and its one back button: show it, set
// the back button to a handler, reset it to a button that does nothing, hide
// it; also the touch switch of the screen layers and the overlay clean-up of
// the error state. Works on the `PlayerHUD` and `LayerContext` when they
// exist and always remembers the button's state (machines without a display
// in tests read it here).
class StateHud {
 public:
  static void show();
  static void initBackButton(std::function<void()> handler);
  static void resetBackButton();
  static void toggleBackButton(bool visible);
  static void toggleInteractable(bool active);
  static bool interactable();
  static void clearOverlay();

  static bool backButtonVisible() { return _visible; }
  static bool backButtonHasHandler() { return static_cast<bool>(_handler); }
  // Runs what the button does now; false when it is hidden or does nothing.
  static bool pressBackButton();
  static void resetForTests();

 private:
  static inline std::function<void()> _handler;
  static inline bool _visible = false;
  static inline bool _interactable = true;
};
