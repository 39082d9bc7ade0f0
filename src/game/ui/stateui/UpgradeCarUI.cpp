/*
 * Runs a full-window screen that pairs a car list with the upgrade rows of one selected car. The
 * constructor picks the starting car and passes it to show(); a press on a list row later leads to
 * show() again, so selection, list and rows change together in one place. The single instance is
 * opened and closed through UILayerScreen.
 */
#include "ui/stateui/UpgradeCarUI.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/utils/LocalDatabase.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"
#include "ui/UILayerScreen.h"

void UpgradeCarUI::create(std::shared_ptr<TrackModel> track) { UILayerScreen::open(_instance, std::move(track)); }

void UpgradeCarUI::close() { UILayerScreen::close(_instance); }

UpgradeCarUI::UpgradeCarUI(std::shared_ptr<TrackModel> track)
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT), _track(std::move(track)) {
  const double W = LayerContext::WINDOW_WIDTH, H = LayerContext::WINDOW_HEIGHT;
  _carList = std::make_shared<CarListView>(
      [this](BigCarSelectButton& row) {
        GameContext* ctx = GameContext::Instance();
        // The row's car is swapped for the game context's definition with the same id; a row
        // without an id, or with an unknown one, leaves the selection as it is.
        if (!ctx || !row.carDefinition() || !row.carDefinition()->dbId()) return;
        auto it = ctx->carDefinitions().find(*row.carDefinition()->dbId());
        if (it != ctx->carDefinitions().end()) show(it->second);
      },
      _track, 0.33 * W, 0.86 * H);
  addElement(_carList, "right", "bottom");
  _upgrade = std::make_shared<CarUpgradeView>(0.66 * W, 0.86 * H);
  addElement(_upgrade, "left", "bottom");

  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  const auto& player = app ? app->playerModel() : nullptr;
  if (player && ctx && !player->carDBIds().empty()) {
    std::string id = player->carDBIds().front();
    // The stored favourite is only read here, with the player's first car as the default. If the
    // resulting id has no definition, the selection stays null.
    if (LocalDatabase* store = LocalDatabase::Instance()) id = store->getValue(app->getFavouriteCarDBKey(), id);
    auto it = ctx->carDefinitions().find(id);
    if (it != ctx->carDefinitions().end()) _selected = it->second;
  }
  // Runs even without a selected car, so the list is filled in any case. Both child views must
  // exist by now.
  show(_selected);
}

// The list is made anew (no row marked) and the rows show the car.
void UpgradeCarUI::show(std::shared_ptr<CarDefinition> car) {
  _selected = std::move(car);
  _carList->initForCars(&CarListView::ownCars);
  _upgrade->initForCarDef(_selected);
}

// Uses the list unchecked, so it must not be called after dispose().
void UpgradeCarUI::update(double timeDelta) { _carList->update(timeDelta); }

void UpgradeCarUI::dispose() {
  if (_carList) _carList->dispose();
  if (_upgrade) _upgrade->dispose();
  KPanel::dispose();
  _carList.reset();
  _upgrade.reset();
  _selected.reset();
}
