#pragma once
#include <memory>

#include <nlohmann/json_fwd.hpp>

class TutorialStep;

// Makes the step object of a step's "type". The kinds that show the
// mechanic's bubble, lift controls or run the rotation try-outs need the
// game's screens; until those exist their types give no step, which ends the
// sequence after the step before (as any unknown type does).
class TutorialFactory {
 public:
  static std::unique_ptr<TutorialStep> createTutorialStep(const nlohmann::json& step);
};
