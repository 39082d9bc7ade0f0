#pragma once
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

// Game-wide logging. Log writes a line and the game goes on; LogCrash marks a
// state that must never occur: it logs, hands the text to the crash reporter
// (when one is installed) and throws LogCrashError. Every dispatch boundary
// (event listeners, timer ticks, the frame callback) runs inside
// platform::guarded(), so the error abandons only the operation in progress
// and the process keeps running.
class LogCrashError : public std::runtime_error {
 public:
  explicit LogCrashError(const std::string& what) : std::runtime_error(what) {}
};

class Logger {
 public:
  using CrashReporter = std::function<void(const std::string&)>;

  static void Log(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);
  [[noreturn]] static void LogCrash(const std::string& text);
  // Logs and reports like LogCrash, but the operation goes on.
  static void ReportCrash(const std::string& text);

  // Several values: Log joins them with a blank, LogCrash with commas.
  template <typename A, typename B, typename... Rest>
  static void Log(const A& a, const B& b, const Rest&... rest) {
    Log(join(" ", a, b, rest...));
  }
  template <typename A, typename B, typename... Rest>
  [[noreturn]] static void LogCrash(const A& a, const B& b, const Rest&... rest) {
    LogCrash(join(",", a, b, rest...));
  }

  // The push-messaging context installs its crash reporter here; an empty
  // function removes it. Crash texts never carry passwords or tokens.
  static void setCrashReporter(CrashReporter reporter);

  template <typename... Values>
  static std::string join(const char* separator, const Values&... values) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : separator) << values, first = false), ...);
    return out.str();
  }
};
