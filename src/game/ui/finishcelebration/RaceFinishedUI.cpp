/*
 * Keeps one results panel alive through a static shared pointer and puts it at the bottom of the
 * UI layer. The panel works out the player's id and tutorial state for its celebration, and
 * disposes of the race data when it goes.
 */
#include "ui/finishcelebration/RaceFinishedUI.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "model/PlayerModel.h"

// While a panel is up, a second call is ignored and its data dropped.
void RaceFinishedUI::create(std::shared_ptr<FinishedRaceData> data) {
  if (_instance) return;
  _instance = std::make_shared<RaceFinishedUI>(std::move(data));
  if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChildAt(_instance, 0);
}

void RaceFinishedUI::close() {
  if (!_instance) return;
  // Emptied first, so instance() is already null during the removal, while ui keeps the panel
  // alive until it is over.
  auto ui = std::move(_instance);
  ui->removeFromParent(true);
}

RaceFinishedUI::RaceFinishedUI(std::shared_ptr<FinishedRaceData> data) : _data(std::move(data)) {
  ApplicationContext* app = ApplicationContext::Instance();
  auto player = app ? app->playerModel() : nullptr;
  const std::string ownId = player && player->id() ? *player->id() : "";
  // Before the tutorial's "quests" only the target win is counted.
  const bool tutorial = player && !player->hasTutorialId("quests");
  _celebration = std::make_shared<FinishedRaceCelebration>(_data, ownId, tutorial);
  addChild(_celebration);
}

RaceFinishedUI::~RaceFinishedUI() = default;

// The celebration goes first because it shares the data disposed of next.
void RaceFinishedUI::dispose() {
  if (_celebration) _celebration->dispose();
  _celebration.reset();
  if (_data) _data->dispose();
  _data.reset();
  KPanel::dispose();
}
