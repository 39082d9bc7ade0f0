#pragma once

// An object on the per-frame update cycle: called once per frame with the
// cycle's fixed step, in seconds.
class IUpdateable {
 public:
  virtual ~IUpdateable() = default;
  virtual void update(double timeDelta) = 0;
};
