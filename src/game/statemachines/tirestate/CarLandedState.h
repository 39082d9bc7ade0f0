#pragma once
#include "core/statemachine/State.h"

// Landed: goes on to TiresDown at once. Landings are not rated.
class CarLandedState : public State {
 public:
  static constexpr const char* ADD_LANDING = "addlanding";
  static constexpr const char* SHOW_LANDING = "showlanding";
  void enter(const std::any& data) override;
};
