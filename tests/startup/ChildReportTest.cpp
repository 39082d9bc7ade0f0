// A game or server that a test starts as a child process and that reports a
// fault under a sanitizer fails that test, whatever exit status the test
// expects and however it ends the child: the suite's sanitizer stage rests on it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/ChildProcess.h"

namespace {

using testsupport::ChildProcess;

// Runs /bin/sh printing text and ending with code, as a child of a test.
void runChild(const std::string& text, int code) {
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("child-report-" + std::to_string(::getpid()) + ".log");
  {
    ChildProcess child({"/bin/sh", "-c", "printf '%s\\n' \"$0\"; exit " + std::to_string(code), text}, log.string());
    ASSERT_TRUE(child.started());
    (void)child.wait(std::chrono::seconds(30));
  }
  std::filesystem::remove(log);
}

}  // namespace

TEST(ChildReport, ASanitizerReportOrItsExitStatusFailsTheTest) {
  struct Case {
    const char* text;
    int code;
  } reports[] = {
      {"==4711==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020", 134},
      {"==4711==ERROR: LeakSanitizer: detected memory leaks", 0},
      {"src/game/Foo.cpp:12:7: runtime error: signed integer overflow", 143},
      {"kestrun: stopped by SIGTERM", ChildProcess::SANITIZER_EXIT_CODE},
  };
  for (const Case& c : reports) {
    SCOPED_TRACE(c.text);
    EXPECT_NONFATAL_FAILURE(runChild(c.text, c.code), "sanitizer report");
  }
}

TEST(ChildReport, AChildWithoutAReportEndsAsItEnds) {
  // Any exit status but the sanitizers' own, with an ordinary log.
  for (int code : {0, 1, 3, 143}) runChild("kestrun: stopped by SIGTERM", code);
}
