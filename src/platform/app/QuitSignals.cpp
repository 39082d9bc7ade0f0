/*
 * Passes a signal from the handler to the frame loop through one flag: the handler stores the
 * number and pending() reads it.
 */
#include "platform/app/QuitSignals.h"

#include <SDL.h>

#include <csignal>

namespace platform {

namespace {
// A type that a signal handler may write while ordinary code reads it.
volatile std::sig_atomic_t received = 0;

extern "C" void onQuitSignal(int signal) {
  // A second signal while the game is still stopping ends it at once.
  if (received != 0) {
    // The raised signal stays blocked until this handler returns, then the restored default action
    // ends the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  received = signal;
}
}  // namespace

void QuitSignals::install() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  // System calls interrupted by the signal resume where they can instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignals::pending() { return received; }

void QuitSignals::reset() { received = 0; }

const char* QuitSignals::name(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "a signal";
  }
}

}  // namespace platform
