/*
 * Runs one tutorial sequence as a chain of steps. initSteps links the steps and listens for the
 * start event; the owner's start callback then calls start(), which executes the first step. Each
 * finished step queues its successor for the next update, or runs it at once if it asks for that.
 * After the last step the sequence leaves the update cycle and reports its end.
 */
#include "tutorial/TutorialSequence.h"

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "model/ModelJson.h"
#include "model/PlayerModel.h"
#include "tutorial/TutorialFactory.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/steps/PauseGameTutorialStep.h"

TutorialSequence::TutorialSequence(const nlohmann::json& sequence)
    : _id(ModelJson::readText(sequence, "id").value_or("")),
      _startEvent(ModelJson::readText(sequence, "startevent").value_or("")),
      _prerequisite(ModelJson::readText(sequence, "mandatorytutorial")) {
  // An empty id means no prerequisite; kept, it would be looked up as a tutorial id.
  if (_prerequisite && _prerequisite->empty()) _prerequisite.reset();
}

TutorialSequence::~TutorialSequence() { dispose(); }

void TutorialSequence::initSteps(const nlohmann::json& sequence) {
  const nlohmann::json* steps = ModelJson::readArray(sequence, "steps");
  if (steps) {
    for (const auto& s : *steps) {
      std::unique_ptr<TutorialStep> step = TutorialFactory::createTutorialStep(s);
      if (!step) {
        // Half a lesson teaches nothing and, once recorded as finished, would
        // never be shown again: a sequence with a step this game cannot run
        // waits, unstarted, for a game that can.
        _missingKind = ModelJson::readText(s, "type").value_or("");
        if (_missingKind.empty()) _missingKind = "(none)";
        for (auto& built : _steps) built->dispose();
        _steps.clear();
        Logger::LogWarning("tutorial sequence " + _id + " has a step of kind \"" + _missingKind +
                           "\" that this game cannot run; it is not started");
        return;
      }
      // The link is a plain pointer. It stays valid as the list grows because the steps live on
      // the heap and only their owning pointers move.
      if (!_steps.empty()) _steps.back()->setNext(step.get());
      _steps.push_back(std::move(step));
    }
  }
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    app->registerForUpdateCycle(this);
    _inUpdateCycle = true;
  }
  _listening = true;
  GlobalEventDispatcher::Instance().addEventListener(_startEvent, this, [this](platform::Event&) { onStartEvent(); });
}

void TutorialSequence::onStartEvent() {
  if (_prerequisite) {
    ApplicationContext* app = ApplicationContext::Instance();
    auto player = app ? app->playerModel() : nullptr;
    // Returns while still listening, so the same event can start the sequence once the
    // prerequisite is finished.
    if (!player || !player->hasTutorialId(*_prerequisite)) return;
  }
  if (_onStart) _onStart(this);
}

void TutorialSequence::start() {
  if (!runnable()) return;
  _success = true;
  stopListening();
  // A sequence without steps counts as finished as soon as it starts.
  if (_steps.empty()) {
    finish();
    return;
  }
  execute(_steps.front().get());
}

void TutorialSequence::execute(TutorialStep* step) {
  _current = step;
  Logger::Log("executing tutorial step " + step->type());
  if (auto* pause = dynamic_cast<PauseGameTutorialStep*>(step)) _pausedGame = pause->pauses();
  // Hooked up before execute, since a step may finish inside that call.
  step->setOnFinish([this](TutorialStep* s) { onStepFinished(s); });
  // Noted before the step runs: a pause step ends inside its execute, and
  // may end the sequence there.
  if (auto* pause = dynamic_cast<PauseGameTutorialStep*>(step)) _holdsPause = pause->pauses();
  _success = step->execute(_success);
}

// Resumes the game only if this sequence paused it and it is still paused. The flag is cleared
// first, so a second call does nothing.
void TutorialSequence::liftPause() {
  if (!_holdsPause) return;
  _holdsPause = false;
  ApplicationContext* app = ApplicationContext::Instance();
  if (!app || !app->pause()) return;
  Logger::Log("tutorial sequence " + _id + " ended with the game paused; the pause is lifted");
  app->setPause(false);
}

void TutorialSequence::onStepFinished(TutorialStep* step) {
  Logger::Log("finished tutorial step " + step->type());
  // Unhooked before finish(), so a step that reported again from there could not advance the chain
  // twice.
  step->setOnFinish(nullptr);
  if (step->next()) {
    step->finish();
    // Waiting for the next update lets the finished step's call return before its successor runs.
    _pending = step->next();
    if (step->finishFast()) update(0);
    return;
  }
  step->finish();
  finish();
}

void TutorialSequence::update(double) {
  if (!_pending) return;
  TutorialStep* step = _pending;
  // Cleared before execute, because a step that finishes immediately queues the next one in there,
  // and clearing afterwards would lose it.
  _pending = nullptr;
  execute(step);
}

void TutorialSequence::finish() {
  // A sequence cut short after pausing the game (a step it cannot show)
  // must not leave the game stopped for good.
  if (_pausedGame) {
    _pausedGame = false;
    Logger::LogWarning("tutorial sequence " + _id + " ended with the game paused; the game goes on");
    if (ApplicationContext* app = ApplicationContext::Instance()) app->setPause(false);
  }
  _current = nullptr;
  _pending = nullptr;
  liftPause();
  leaveUpdateCycle();
  // Called last, when the sequence has already let go of its step, the pause and the update cycle.
  if (_onEnd) _onEnd(this);
}

void TutorialSequence::stopListening() {
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().removeEventListener(_startEvent, this);
}

void TutorialSequence::leaveUpdateCycle() {
  if (!_inUpdateCycle) return;
  _inUpdateCycle = false;
  if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
}

// Ends without the end callback, so a sequence cut off here is not recorded as finished. The flags
// and the emptied list make a repeat from the destructor harmless.
void TutorialSequence::dispose() {
  liftPause();
  leaveUpdateCycle();
  stopListening();
  for (auto& s : _steps) s->dispose();
  _steps.clear();
  _pending = nullptr;
  _current = nullptr;
}
