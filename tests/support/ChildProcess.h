#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A child process (the game or the server executable) whose output goes to
// a file. Its waits are on the wall clock: they guard against a process
// that hangs, while what the process does runs on its own clock. A child
// of a sanitizer build that reports a fault fails the running test once it
// has ended, however the test ends it and whatever exit status it expects.
class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> args, std::string logFile);
  ~ChildProcess();  // stops it when it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return _pid > 0; }
  std::string output() const;
  // Waits until the output holds text (that many times); false after the
  // time-out or an exit.
  bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout, int times = 1);
  // The exit code, or -1 when it had to be stopped after the time-out.
  int wait(std::chrono::milliseconds timeout);
  // The exit code once it has ended, without waiting; none while it runs.
  std::optional<int> exitCode();
  // Sends a signal to the running child (no-op once it has ended).
  void signal(int sig);
  // SIGTERM, then SIGKILL when it does not end within two seconds.
  void stop();

  // The exit status of a sanitizer build's report (cmake/sanitizer/).
  static constexpr int SANITIZER_EXIT_CODE = 66;
  // The first line of a sanitizer report in text, or empty.
  static std::string sanitizerReport(const std::string& text);

 private:
  bool exited();
  void reaped(int status);
  std::string _log;
  pid_t _pid = -1;
  bool _done = false;
  int _code = -1;
};

}  // namespace testsupport
