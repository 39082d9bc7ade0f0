#pragma once
#include <any>

// What the popup queue needs of a popup besides being a display object: its
// box (without the window-wide backdrop) for centring, and close, after
// which the popup dispatches "POPUP_CLOSE" on itself.
class IPopup {
 public:
  static constexpr const char* POPUP_CLOSE = "POPUP_CLOSE";

  virtual ~IPopup() = default;
  virtual void close(std::any data = {}) = 0;
  virtual float popupWidth() const = 0;  // stage units
  virtual float popupHeight() const = 0;
  // A popup that must stay reachable whatever the tutorial shows (the quit
  // question) stands on top of the tutorial layer instead of the popup layer.
  virtual bool showsAboveTutorial() const { return false; }
};
