#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// One process-wide sink for log lines. The game's Logger writes through it;
// tests may install their own sink to look at what was logged.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void setLogSink(LogSink sink);  // an empty sink restores the default (stderr)
void logLine(LogLevel level, std::string_view text);

}  // namespace platform
