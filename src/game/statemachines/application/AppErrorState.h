/*
 * The state entered when the running game meets a server error.
 */
#pragma once
#include "core/statemachine/State.h"

class AppErrorState : public State {
 public:
  void enter(const std::any& data) override;
  void exit() override;
};
