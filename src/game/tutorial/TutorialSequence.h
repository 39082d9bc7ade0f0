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
// update unless the step before it was finish-fast.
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
  void setOnStart(std::function<void(TutorialSequence*)> cb) { _onStart = std::move(cb); }
  void setOnEnd(std::function<void(TutorialSequence*)> cb) { _onEnd = std::move(cb); }

 private:
  void onStartEvent();
  void execute(TutorialStep* step);
  void onStepFinished(TutorialStep* step);
  void stopListening();
  void leaveUpdateCycle();

  std::string _id;
  std::string _startEvent;
  std::optional<std::string> _prerequisite;
  std::vector<std::unique_ptr<TutorialStep>> _steps;
  bool _success = true;
  TutorialStep* _pending = nullptr;
  TutorialStep* _current = nullptr;
  bool _pausedGame = false;  // its last pause step stopped the game
  bool _listening = false;
  bool _inUpdateCycle = false;
  std::function<void(TutorialSequence*)> _onStart;
  std::function<void(TutorialSequence*)> _onEnd;
};
