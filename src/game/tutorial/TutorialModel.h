#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/IDisposable.h"

class TutorialSequence;

// The tutorial sequences of the file that the player has not finished, one
// of which may run at a time, and the ids of those already finished.
class TutorialModel : public IDisposable {
 public:
  // isFinished answers, by sequence id, whether the player has finished it;
  // those are only kept as inactive ids.
  TutorialModel(const nlohmann::json& sequences, const std::function<bool(const std::string&)>& isFinished);
  ~TutorialModel() override;
  void dispose() override;

  const std::vector<std::unique_ptr<TutorialSequence>>& tutorials() const { return _tutorials; }
  const std::vector<std::string>& inactiveIds() const { return _inactiveIds; }
  TutorialSequence* activeTutorial() const { return _active; }

 private:
  void onSequenceStart(TutorialSequence* seq);
  void onSequenceEnd(TutorialSequence* seq);

  std::vector<std::unique_ptr<TutorialSequence>> _tutorials;
  std::vector<std::string> _inactiveIds;
  TutorialSequence* _active = nullptr;
};
