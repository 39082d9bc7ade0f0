#pragma once
// The whole game inside the test process against the development server on
// a free loopback port (the harness of tests/support/GameHarness.h), as a
// test fixture: started before the test, taken down after it.
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/time/Clock.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/AppStartOptions.h"
#include "support/GameHarness.h"
#include "tutorial/TutorialContext.h"

namespace testsupport {

class InProcessGame : public ::testing::Test, public GameHarness {
 protected:
  explicit InProcessGame(std::string name) : GameHarness(std::move(name)) {}

  void SetUp() override {
    if (!start() && !HasFatalFailure()) FAIL() << error;
  }
  void TearDown() override { stop(); }
  // A hook's failed assertion ends the start.
  bool halted() override { return HasFatalFailure(); }
};

}  // namespace testsupport
