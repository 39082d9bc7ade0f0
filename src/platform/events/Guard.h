#pragma once
#include <exception>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

// Runs a callback at a dispatch boundary (event listener, timer tick, frame
// callback). An exception never escapes into the loop: it is logged and the
// game goes on.
template <typename F>
void guarded(const char* where, F&& fn) {
  try {
    std::forward<F>(fn)();
  } catch (const std::exception& e) {
    logLine(LogLevel::Error, std::string("uncaught error in ") + where + ": " + e.what());
  } catch (...) {
    logLine(LogLevel::Error, std::string("uncaught error in ") + where);
  }
}

}  // namespace platform
