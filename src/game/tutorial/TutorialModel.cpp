/*
 * Builds the unfinished sequences and lets one run at a time. A sequence calls back when its start
 * event arrives and again when it ends; the end is recorded on the player, sent to the server and
 * tracked.
 */
#include "tutorial/TutorialModel.h"

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "firebase/TrackingContext.h"
#include "model/PlayerModel.h"
#include "serverapi/ServerAPI.h"
#include "tutorial/TutorialEvent.h"
#include "tutorial/TutorialSequence.h"

TutorialModel::TutorialModel(const nlohmann::json& sequences,
                             const std::function<bool(const std::string&)>& isFinished) {
  if (!sequences.is_array()) return;
  for (const auto& obj : sequences) {
    if (!obj.is_object()) continue;
    auto seq = std::make_unique<TutorialSequence>(obj);
    // Checked before initSteps, so a finished sequence never builds steps or listens.
    if (isFinished && isFinished(seq->id())) {
      _inactiveIds.push_back(seq->id());
      continue;
    }
    // Both callbacks are set before initSteps, which begins listening for the start event.
    seq->setOnStart([this](TutorialSequence* s) { onSequenceStart(s); });
    seq->setOnEnd([this](TutorialSequence* s) { onSequenceEnd(s); });
    seq->initSteps(obj);
    _tutorials.push_back(std::move(seq));
  }
}

TutorialModel::~TutorialModel() { dispose(); }

void TutorialModel::onSequenceStart(TutorialSequence* seq) {
  // The refused sequence was not started and so still listens; a later start event can run it.
  if (_active) return;  // one sequence at a time; the other keeps waiting
  Logger::Log("Starting tutorial sequence " + seq->id());
  // Set before start(), because a sequence without steps ends inside that call and its end handler
  // must find itself active to clear this.
  _active = seq;
  seq->start();
  GlobalEventDispatcher::Instance().dispatchEventWith(TutorialEvent::TUTORIAL_STARTED);
}

// The sequence stays in the list: this runs inside its own finish(), so erasing it here would
// destroy an object still in use.
void TutorialModel::onSequenceEnd(TutorialSequence* seq) {
  Logger::Log("Finished tutorial sequence " + seq->id());
  if (_active == seq) _active = nullptr;
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    if (const auto& player = app->playerModel()) {
      if (!player->hasTutorialId(seq->id())) player->finishedTutorialIds().push_back(seq->id());
    }
  }
  if (ServerAPI* api = ServerAPI::Instance()) api->finishTutorialId(seq->id(), [](const nlohmann::json&) {});
  if (TrackingContext* tracking = TrackingContext::Instance()) tracking->trackTutorial(seq->id());
}

void TutorialModel::dispose() {
  for (auto& s : _tutorials) s->dispose();
  _tutorials.clear();
  _inactiveIds.clear();
  _active = nullptr;
}
