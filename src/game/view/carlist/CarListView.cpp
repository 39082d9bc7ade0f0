/*
 * Fills a scrolling list with a shop button and one row per car that the source function returns,
 * and passes row presses on to the owner. Each call of initForCars throws the old list away and
 * asks the source again, so the rows reflect the cars at that moment. A press goes from the button
 * to its row, then through markButtonSelected, and then to the owner's callback. The rows are held
 * both here and in the list, and this class is the one that disposes them.
 */
#include "view/carlist/CarListView.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "helper/PlayerNotificationsHelper.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/UIHooks.h"
#include "ui/overlay/shop/ShopOverlay.h"

CarListView::CarListView(SelectCB selectCB, std::shared_ptr<TrackModel> track, double width, double height)
    : KPanel(width > 0 ? width : 0.33 * LayerContext::WINDOW_WIDTH,
             height > 0 ? height : 0.84 * LayerContext::WINDOW_HEIGHT),
      _selectCB(std::move(selectCB)),
      _track(std::move(track)) {
  // Read back from the base panel so that the fallback sizes chosen above apply here too.
  _w = _fixedWidth;
  _h = _fixedHeight;
  addElementPX(BackgroundHelper::create9ScaleBackgroundPanel(_w, _h), 0, 0);
}

std::vector<std::shared_ptr<CarDefinition>> CarListView::ownCars() {
  std::vector<std::shared_ptr<CarDefinition>> cars;
  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  if (!app || !ctx || !app->playerModel()) return cars;
  for (const auto& id : app->playerModel()->carDBIds()) {
    auto it = ctx->carDefinitions().find(id);
    if (it != ctx->carDefinitions().end() && it->second) cars.push_back(it->second);
  }
  return cars;
}

void CarListView::initForCars(CarSource source) {
  if (source) _source = std::move(source);
  // Rows are disposed before the list goes, because clearing the vector alone would not run their
  // dispose.
  for (auto& row : _rows) row->dispose();
  _rows.clear();
  if (_list) {
    _list->removeFromParent();
    _list->dispose();
    _list.reset();
  }
  _list = std::make_shared<HorizontalDirectionList>(_w, 0.95 * _h, "center");
  // The list takes 95 % of the height, which leaves a margin of 2.5 % above and below.
  addElementPX(_list, 0, 0.025 * _h);

  const double buyH = 0.2 * LayerContext::WINDOW_HEIGHT;
  auto icon = TextureProvider::Instance()->getImage(AtlasID::UI, "extendknob");
  _buyCars = std::make_shared<KButton>(
      UILoca::text("button.buycars"), 0xFFFFFF, [](KButton&) { ShopOverlay::open(ShopOverlay::STATE_CARS, [] {}); },
      icon, BackgroundHelper::create9ScaleBackgroundPanel(0.92 * _w, buyH), 0.7);
  _buyCars->setId(BUY_CARS_ID);
  if (!PlayerNotificationsHelper::getCarIdsThatCanBeBought().empty()) _buyCars->showInfoBadge();
  _list->addElement(_buyCars);

  const double rowH = 0.13 * LayerContext::WINDOW_HEIGHT;
  int index = 0;
  for (const auto& car : _source ? _source() : std::vector<std::shared_ptr<CarDefinition>>{}) {
    if (!car) continue;
    bool excluded = false;
    // Without a track, or for a car with no car id, nothing can be excluded.
    if (_track && car->carId()) {
      const auto& ex = _track->excludedcarids();
      excluded = std::find(ex.begin(), ex.end(), *car->carId()) != ex.end();
    }
    // The index grows just for cars that get a row, so the row ids run on without gaps even when
    // the source holds null entries.
    auto row = std::make_shared<BigCarSelectButton>(0.92 * _w, rowH, index++, excluded, car,
                                                    [this](KButton& b) { onRowPressed(b); });
    _rows.push_back(row);
    _list->addElement(row);
  }
  _list->updateVisibleForced();
}

void CarListView::onRowPressed(KButton& press) {
  // The cast succeeds only for exactly the pointer type that the row stored in its press area;
  // other data gives null and the press is ignored.
  auto* const* row = std::any_cast<BigCarSelectButton*>(&press.data());
  if (!row || !*row) return;
  BigCarSelectButton& r = **row;
  // Holds the row through the owner's callback, which may rebuild the list and drop it from _rows.
  auto keep = std::static_pointer_cast<BigCarSelectButton>(r.shared_from_this());
  markButtonSelected(r.carDefinition());
  if (_selectCB) _selectCB(r);
}

// Cars are compared by pointer, not by id, so an outdated definition of the same car matches no
// row. In that case, or for null, the marks are cleared and the answer is still true.
bool CarListView::markButtonSelected(const std::shared_ptr<CarDefinition>& car) {
  bool answer = true;
  for (auto& row : _rows) {
    if (row->carDefinition() != car) {
      if (row->selected()) row->toggleSelected(false);
    } else if (row->excluded()) {
      if (row->selected()) row->toggleSelected(false);
      answer = false;
    } else {
      row->toggleSelected(true);
    }
  }
  return answer;
}

void CarListView::dispose() {
  // The list hands its rows back without disposing them; they leave the update cycle here.
  for (auto& row : _rows) row->dispose();
  if (_list) _list->dispose();
  _list.reset();
  _rows.clear();
  _buyCars.reset();
  _selectCB = nullptr;
  _source = nullptr;
  KPanel::dispose();
}
