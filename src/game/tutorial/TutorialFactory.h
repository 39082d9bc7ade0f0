#pragma once
#include <memory>

#include <nlohmann/json_fwd.hpp>

class TutorialStep;

// Makes the step object of a step's "type". The kinds that show the
// mechanic's bubble, lift controls or run the rotation try-outs need the
// game's screens; until those exist their types give no step, and a sequence
// holding one is never started (as with any unknown type).
class TutorialFactory {
 public:
  static std::unique_ptr<TutorialStep> createTutorialStep(const nlohmann::json& step);
};
