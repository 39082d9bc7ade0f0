#pragma once
#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

// Key codes the game listens for.
namespace KeyCode {
inline constexpr int BACK = 16777238;  // Escape on desktop
inline constexpr int LEFT = 37;
inline constexpr int RIGHT = 39;
inline constexpr int UP = 38;
inline constexpr int DOWN = 40;
inline constexpr int ENTER = 13;
inline constexpr int BACKSPACE = 8;
inline constexpr int SPACE = 32;
}  // namespace KeyCode

// The data of "keyDown"/"keyUp" on the stage. A listener's preventDefault()
// stops the default action (on devices: leaving the app on back).
struct KeyboardEvent {
  int keyCode = 0;
  std::uint32_t charCode = 0;  // Unicode of a printable key, else 0
  bool shiftKey = false, ctrlKey = false, altKey = false;

  static const KeyboardEvent* from(const Event& e) { return std::any_cast<KeyboardEvent>(&e.data); }
};

}  // namespace platform
