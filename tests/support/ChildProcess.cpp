/*
 * Starts a program with its output sent to a log file, then follows it by polling: the waits
 * re-read that file and ask the system, without blocking, whether the child has ended. An end
 * noticed by a poll or forced by stop() goes through reaped(), which stores the exit code and
 * looks for a sanitizer report. The _done flag set there keeps later calls from waiting on or
 * signalling a pid the system may have given to another process.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(std::vector<std::string> args, std::string logFile) : _log(std::move(logFile)) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, _log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open above: stderr becomes a copy of the already redirected stdout, so both
  // share one file position and don't overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  // The pointers lead into args, which has to outlive the spawn call; the null entry marks the end
  // of the list.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() { stop(); }

std::string ChildProcess::output() const {
  std::ifstream in(_log);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ChildProcess::waitForOutput(const std::string& text, std::chrono::milliseconds timeout, int times) {
  auto holds = [&] {
    const std::string out = output();
    int n = 0;
    // Matches don't overlap, and counting stops once enough are found.
    for (auto at = out.find(text); at != std::string::npos && n < times; at = out.find(text, at + text.size())) ++n;
    return n >= times;
  };
  auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (holds()) return true;
    // The child may have written its last lines after the check above, so the finished log is read
    // once more.
    if (exited()) return holds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (exited()) return _code;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop();
  return -1;
}

std::optional<int> ChildProcess::exitCode() {
  if (!exited()) return std::nullopt;
  return _code;
}

void ChildProcess::signal(int sig) {
  if (_pid > 0 && !exited()) kill(_pid, sig);
}

void ChildProcess::stop() {
  if (_pid <= 0 || _done) return;
  kill(_pid, SIGTERM);
  // 100 polls of 20 ms give the two seconds; exited() reaps the child when it ends in that time.
  for (int i = 0; i < 100 && !exited(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!_done) {
    kill(_pid, SIGKILL);
    int status = 0;
    waitpid(_pid, &status, 0);
    reaped(status);
  }
}

// Markers are tried in list order, so an AddressSanitizer line wins over a runtime error that
// stands earlier in the text.
std::string ChildProcess::sanitizerReport(const std::string& text) {
  // AddressSanitizer and LeakSanitizer open with "==<pid>==ERROR: ...",
  // UndefinedBehaviorSanitizer with "<file>:<line>:<col>: runtime error: ...".
  for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: "}) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) continue;
    const std::size_t from = text.rfind('\n', at);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    return text.substr(start, text.find('\n', at) - start);
  }
  return {};
}

void ChildProcess::reaped(int status) {
  _done = true;
  // A child killed by a signal gets the shell's form of status: SIGKILL, 9, gives 137.
  _code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const std::string out = output();
  const std::string report = sanitizerReport(out);
  // The status alone is enough to fail the test, even when the log holds no known marker.
  if (report.empty() && _code != SANITIZER_EXIT_CODE) return;
  ADD_FAILURE() << "the child process (log " << _log << ") ended with status " << _code
                << " and a sanitizer report: " << report << "\n"
                << out.substr(out.size() > 12000 ? out.size() - 12000 : 0);
}

bool ChildProcess::exited() {
  if (_done) return true;
  if (_pid <= 0) {  // never started: nothing to wait for
    _done = true;
    return true;
  }
  int status = 0;
  if (waitpid(_pid, &status, WNOHANG) == _pid) reaped(status);
  return _done;
}

}  // namespace testsupport
