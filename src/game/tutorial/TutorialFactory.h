#pragma once
#include <memory>

#include <nlohmann/json_fwd.hpp>

class TutorialStep;

// Makes the step object of a step's "type", one of the eleven kinds; any
// other type gives no step, and a sequence holding one is never started.
class TutorialFactory {
 public:
  static std::unique_ptr<TutorialStep> createTutorialStep(const nlohmann::json& step);
};
