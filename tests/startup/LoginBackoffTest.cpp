#include <gtest/gtest.h>

#include "statemachines/application/LoginState.h"

// The pause before a ping after n failed ones in a row: none at first, then
// doubling from one second up to the cap.
TEST(LoginBackoff, GrowsFromOneSecondToItsCap) {
  const int expected[][2] = {{0, 0}, {1, 1000}, {2, 2000}, {3, 4000}, {4, 8000}, {5, 8000}, {40, 8000}};
  for (const auto& c : expected) EXPECT_EQ(LoginState::backoffMs(c[0]), c[1]) << c[0];
}
