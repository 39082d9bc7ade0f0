#pragma once

// The race input of the current moment: gas, brake, and on a jetpack car the
// special ability (both touches held, which then reports neither).
class IRaceInput {
 public:
  virtual ~IRaceInput() = default;
  virtual bool isAccelerating() const = 0;
  virtual bool isBraking() const = 0;
  virtual bool isSpecial() const = 0;
};
