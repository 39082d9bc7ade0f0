#pragma once
#include <stdexcept>
#include <string>

// Game-wide logging. Log writes a line and the game goes on; LogCrash marks a
// state that must never occur: it logs, hands the text to the crash reporter
// and throws LogCrashError, which the platform loop catches at its dispatch
// boundary so the process keeps running.
class LogCrashError : public std::runtime_error {
 public:
  explicit LogCrashError(const std::string& what) : std::runtime_error(what) {}
};

class Logger {
 public:
  static void Log(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);
  [[noreturn]] static void LogCrash(const std::string& text);
};
