#pragma once

namespace platform {

// SIGTERM and SIGINT ask the frame loop to stop, with or without a window:
// the handler only notes the signal; the loop logs it and ends its run at
// the next frame. SDL's own handlers are turned off, so the signal never
// waits in an event queue a headless game does not read.
class QuitSignals {
 public:
  // Installs the handlers; call before anything starts SDL.
  static void install();
  // The signal received since install (0: none).
  static int pending();
  // Forgets a received signal (tests).
  static void reset();
  // "SIGTERM", "SIGINT" or the number.
  static const char* name(int signal);
};

}  // namespace platform
