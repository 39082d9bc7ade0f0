#pragma once
#include <cstddef>
#include <string>

class GhostCarStepList;

// Other players' recordings are outside input. A recording is played only
// when it has a head and a valid car, every step holds one sample per tire
// of that car, every value is a finite number, and its length is sane.
class GhostRecordingCheck {
 public:
  // About 40 minutes of race at four samples a second.
  static constexpr std::size_t MAX_STEPS = 10000;

  // Empty when the recording can be played, else why not.
  static std::string problem(const GhostCarStepList* list);
  // Empty when every sample of the recording is a finite number (what our
  // own recording must hold before it is uploaded), else the first that is not.
  static std::string nonFiniteSample(const GhostCarStepList& list);
};
