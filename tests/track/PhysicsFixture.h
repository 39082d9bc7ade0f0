/*
 * Gives physics tests a recording view and a fixture that hooks the shared context to its own
 * update cycle and log list, leaving the start of the world to the test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "model/physics/IBodyDisplayObject.h"
#include "platform/log/Log.h"

// A view that remembers its pose and whether it was released.
struct FakeView : IBodyDisplayObject {
  double x = 0, y = 0, rotation = 0;
  // A count rather than a flag, so that a second release shows up.
  int released = 0;
  void setPose(double px, double py, double r) override {
    x = px;
    y = py;
    rotation = r;
  }
  void releaseView() override { ++released; }
};

// A fresh world on a test update cycle; log lines are collected.
class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PhysicsContext::Instance()) PhysicsContext::init();
    UpdateCycleHook::set(&cycle);
    platform::setLogSink([this](platform::LogLevel, std::string_view text) { logs.emplace_back(text); });
    // The strength outlives a stopped world, so a value left by an earlier test is reset here.
    ctx()->setGravityStrength(10);
  }
  void TearDown() override {
    // Stops the world while the cycle and the log list are still hooked up.
    ctx()->stopPhysics();
    PhysicsContext::SHOW_PHYSICS_DEBUG = false;
    UpdateCycleHook::set(nullptr);
    platform::setLogSink(nullptr);
  }
  static PhysicsContext* ctx() { return PhysicsContext::Instance(); }
  bool logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  SimpleUpdateCycle cycle;
  std::vector<std::string> logs;
};
