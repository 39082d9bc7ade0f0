/*
 * Passes a log line to the installed sink, or to stderr when none is set; one mutex guards both
 * replacing and reading the sink.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& currentSink() {
  static LogSink sink;
  return sink;
}
}  // namespace

void setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

void logLine(LogLevel level, std::string_view text) {
  LogSink sink;
  {
    // Copied under the lock but called after its release, so a sink may log or replace the sink
    // without deadlock.
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink = currentSink();
  }
  if (sink) {
    sink(level, text);
    return;
  }
  const char* tag = level == LogLevel::Error ? "E" : level == LogLevel::Warning ? "W" : "I";
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

}  // namespace platform
