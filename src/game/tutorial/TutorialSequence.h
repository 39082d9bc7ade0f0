#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/IDisposable.h"
#include "core/IUpdateable.h"

class TutorialStep;

// One tutorial sequence: waits for its start event (and its prerequisite),
// then runs its steps one after another, a pending step starting on the next
// update unless the step before it was finish-fast. A sequence with a step of
// a kind the game cannot make never listens for its start and never runs. A
// pause one of its steps left on is lifted when the sequence ends or is
// disposed.
class TutorialSequence : public IUpdateable, public IDisposable {
 public:
  explicit TutorialSequence(const nlohmann::json& sequence);
  ~TutorialSequence() override;

  void initSteps(const nlohmann::json& sequence);
  void start();
  void finish();
  void update(double timeDelta) override;
  void dispose() override;

  const std::string& id() const { return _id; }
  const std::string& startEvent() const { return _startEvent; }
  const std::optional<std::string>& prerequisite() const { return _prerequisite; }
  std::size_t stepCount() const { return _steps.size(); }
  // False when a step's kind cannot be made; missingKind() names it.
  bool runnable() const { return _missingKind.empty(); }
  const std::string& missingKind() const { return _missingKind; }
  void setOnStart(std::function<void(TutorialSequence*)> cb) { _onStart = std::move(cb); }
  void setOnEnd(std::function<void(TutorialSequence*)> cb) { _onEnd = std::move(cb); }

 private:
  void onStartEvent();
  void execute(TutorialStep* step);
  void onStepFinished(TutorialStep* step);
  void stopListening();
  void leaveUpdateCycle();
  void liftPause();

  std::string _id;
  std::string _startEvent;
  std::optional<std::string> _prerequisite;
  std::vector<std::unique_ptr<TutorialStep>> _steps;
  bool _success = true;
  bool _holdsPause = false;  // a pause step of this sequence paused the game
  std::string _missingKind;
  TutorialStep* _pending = nullptr;
  TutorialStep* _current = nullptr;
  bool _pausedGame = false;  // its last pause step stopped the game
  bool _listening = false;
  bool _inUpdateCycle = false;
  std::function<void(TutorialSequence*)> _onStart;
  std::function<void(TutorialSequence*)> _onEnd;
};
