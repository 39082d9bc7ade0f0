#include "core/logging/Logger.h"

#include "platform/log/Log.h"

void Logger::Log(const std::string& text) { platform::logLine(platform::LogLevel::Info, text); }

void Logger::LogWarning(const std::string& text) { platform::logLine(platform::LogLevel::Warning, text); }

void Logger::LogError(const std::string& text) { platform::logLine(platform::LogLevel::Error, text); }

void Logger::LogCrash(const std::string& text) {
  platform::logLine(platform::LogLevel::Error, "CRASH: " + text);
  throw LogCrashError(text);
}
