#pragma once

struct RaceEnvironment;
struct SharedIngameData;

// What a race state needs of the machine it belongs to: the race's shared
// record and the environment the race was started with.
class IRaceMachine {
 public:
  virtual ~IRaceMachine() = default;
  virtual SharedIngameData& sharedIngameData() = 0;
  virtual RaceEnvironment& environment() = 0;
};
