/*
 * Sends each message to the platform log at its own level; a crash text also goes to one
 * process-wide reporter, and LogCrash then throws.
 */
#include "core/logging/Logger.h"

#include "platform/events/Guard.h"
#include "platform/log/Log.h"

namespace {
// The function-local static is built on first use, so a crash logged during another file's static
// initialisation still finds a valid, empty reporter.
Logger::CrashReporter& crashReporter() {
  static Logger::CrashReporter reporter;
  return reporter;
}
}  // namespace

void Logger::Log(const std::string& text) { platform::logLine(platform::LogLevel::Info, text); }

void Logger::LogWarning(const std::string& text) { platform::logLine(platform::LogLevel::Warning, text); }

void Logger::LogError(const std::string& text) { platform::logLine(platform::LogLevel::Error, text); }

void Logger::setCrashReporter(CrashReporter reporter) { crashReporter() = std::move(reporter); }

void Logger::ReportCrash(const std::string& text) {
  platform::logLine(platform::LogLevel::Error, "CRASH: " + text);
  // A reporter that fails must not hide the crash itself.
  if (CrashReporter reporter = crashReporter()) platform::guarded("crash reporter", [&] { reporter(text); });
}

void Logger::LogCrash(const std::string& text) {
  ReportCrash(text);
  throw LogCrashError(text);
}
