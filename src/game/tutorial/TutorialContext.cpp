/*
 * Connects the tutorial file, the current player and the TutorialModel. Building reads the file,
 * filters it through the finished check and replaces the model; this happens on loading and again
 * when a different player arrives. Queries about a running sequence go to the model and answer
 * false without one.
 */
#include "tutorial/TutorialContext.h"

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "core/logging/Logger.h"
#include "core/utils/LocalDatabase.h"
#include "model/PlayerModel.h"
#include "platform/files/Files.h"
#include "platform/json/JsonRead.h"
#include "tutorial/TutorialModel.h"
#include "tutorial/TutorialSequence.h"

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// TutorialModel type.
TutorialContext::TutorialContext() = default;
TutorialContext::~TutorialContext() = default;

void TutorialContext::init() { _instance.reset(new TutorialContext()); }

void TutorialContext::destroyForTests() { _instance.reset(); }

void TutorialContext::loadTutorial(std::function<void()> finishedCallback) {
  build();
  if (finishedCallback) finishedCallback();
}

void TutorialContext::unloadTutorial() {
  if (_model) _model->dispose();
  _model.reset();
  _playerId.clear();
}

// The id is only compared. The build reads the player from ApplicationContext, so the new player
// must already be set there.
void TutorialContext::playerAssigned(const std::string& playerId) {
  if (!_model || playerId == _playerId) return;
  Logger::Log("tutorial: a new player; the sequences are built afresh");
  build();
}

void TutorialContext::build() {
  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  _playerId = player ? player->id().value_or("") : "";
  auto finished = [this](const std::string& id) { return isTutorialSequenceFinished(id); };
  if (!enabled) {
    // A disabled tutorial still gets a model, an empty one, so tutorialModel() is not null after
    // loading.
    if (_model) _model->dispose();
    _model = std::make_unique<TutorialModel>(nlohmann::json::array(), finished);
    return;
  }
  platform::TextResult file = platform::Files::readText(platform::Files::inApplicationFolder(TUTORIAL_FILE));
  nlohmann::json sequences = nlohmann::json::array();
  if (!file.ok) {
    // Without the file the game still runs, only without its tutorial.
    Logger::ReportCrash("Could not load tutorial.json: " + file.error);
  } else {
    platform::JsonParseResult parsed = platform::JsonRead::parse(file.text);
    if (!parsed.ok || !parsed.value.is_array()) {
      Logger::ReportCrash("Could not load tutorial.json: " + (parsed.ok ? std::string("not a list") : parsed.error));
    } else {
      sequences = std::move(parsed.value);
    }
  }
  // Disposed by hand because the assignment constructs the new model before destroying the old
  // one, and both sets of sequences would be listening meanwhile.
  if (_model) _model->dispose();
  _model = std::make_unique<TutorialModel>(sequences, finished);
}

bool TutorialContext::isTutorialSequenceFinished(const std::string& id) const {
  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  if (LocalDatabase* db = LocalDatabase::Instance(); db && player && player->id()) {
    // The key is the player id directly followed by the sequence id, so "p7" and "intro" look up
    // "p7intro". A stored "null" counts as not finished, and the player's own list decides then.
    std::optional<std::string> v = db->findValue(*player->id() + id);
    if (v && *v != "null") return true;
  }
  return player && player->hasTutorialId(id);
}

bool TutorialContext::hasTutorialSequenceRunning() const { return _model && _model->activeTutorial(); }

bool TutorialContext::hasTutorialSequenceRunningId(const std::string& id) const {
  return hasTutorialSequenceRunning() && _model->activeTutorial()->id() == id;
}
