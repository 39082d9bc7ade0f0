/*
 * Holds the three upgrade rows of a car and keeps them in step with the model. A tap goes from the
 * row's action to upgrade(), which asks for the purchase and locks all rows. The events for a
 * player update, a finished upgrade and a refused one all lead to initRows(), which reads the
 * parts from the car again and gives the rows new buttons. The rows exist only after the first
 * initForCarDef(), so the listeners must cope with having none.
 */
#include "ui/stateui/CarUpgradeView.h"

#include <algorithm>

#include "context/LayerContext.h"
#include "core/GameEventNames.h"
#include "core/GlobalEventDispatcher.h"
#include "helper/PurchaseHelper.h"
#include "model/car/BodyPartDefinition.h"
#include "model/car/CarDefinition.h"
#include "model/car/EnginePartDefinition.h"
#include "model/car/TirePartDefinition.h"

namespace {
// Gives null without a car or tires; the row then appears without a part and can't be bought.
std::shared_ptr<CarPartDefinition> firstTire(const CarDefinition* car) {
  return car && !car->tires().empty() ? car->tires().front() : nullptr;
}
}  // namespace

CarUpgradeView::CarUpgradeView(double width, double height) : KPanel(width, height) {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.addEventListener(GameEventNames::PLAYER_MODEL_UPDATE, this, [this](platform::Event&) {
    initRows();
    // The listeners are active from construction on, so an event can arrive before the rows are
    // made.
    for (auto* row : {_body.get(), _engine.get(), _tire.get()})
      if (row) row->unlock();
  });
  bus.addEventListener(PurchaseHelper::CAR_PART_UPGRADED, this, [this](platform::Event&) { initRows(); });
  // A refused upgrade took its level back: show it.
  bus.addEventListener(PurchaseHelper::CAR_PART_UPGRADE_FAILED, this, [this](platform::Event&) { initRows(); });
}

CarUpgradeView::~CarUpgradeView() {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.removeEventListener(GameEventNames::PLAYER_MODEL_UPDATE, this);
  bus.removeEventListener(PurchaseHelper::CAR_PART_UPGRADED, this);
  bus.removeEventListener(PurchaseHelper::CAR_PART_UPGRADE_FAILED, this);
}

void CarUpgradeView::initForCarDef(std::shared_ptr<CarDefinition> car) {
  _car = std::move(car);
  // Rows are made once; for a later car they are kept and only refilled by initRows().
  if (!_body) {
    const double w = _fixedWidth;
    const double h = LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : 60;
    auto make = [this, w, h](std::shared_ptr<CarPartDefinition> part, int which) {
      // The action captures which row it belongs to, not the part, and finds the part in _car when
      // tapped. After a switch to another car the same row therefore buys for the new one.
      return std::make_shared<CarUpgradePanel>(w, h, std::move(part), [this, which] {
        if (!_car) return;
        std::shared_ptr<CarPartDefinition> p = which == 0   ? std::shared_ptr<CarPartDefinition>(_car->body())
                                               : which == 1 ? std::shared_ptr<CarPartDefinition>(_car->engine())
                                                            : firstTire(_car.get());
        upgrade(p);
      });
    };
    // Built from the bottom up, since each row is placed against the one below it.
    _tire = make(firstTire(_car.get()), 2);
    addElementWithDefaultPadding(_tire, "center", "bottom");
    _engine = make(_car ? _car->engine() : nullptr, 1);
    addElementNextToElement(_engine, *_tire, "center", "top");
    _body = make(_car ? _car->body() : nullptr, 0);
    addElementNextToElement(_body, *_engine, "center", "top");
  }
  initRows();
}

void CarUpgradeView::initRows() {
  if (!_body) return;
  _body->init(_car ? _car->body() : nullptr);
  _engine->init(_car ? _car->engine() : nullptr);
  _tire->init(firstTire(_car.get()));
  // The three rows read alike: every label at the size the longest one fits.
  float size = 1e9f;
  // Every label is measured before any is set: if they fit at 24, 20 and 22, all three get 20.
  // This has to follow the init() calls, because the level text affects the fit.
  for (auto* row : {_body.get(), _engine.get(), _tire.get()}) size = std::min(size, row->label()->fittingTextSize());
  for (auto* row : {_body.get(), _engine.get(), _tire.get()}) row->label()->setTextSize(size);
}

// Locking all rows, not just the tapped one, keeps a second purchase from being started while this
// one is under way.
void CarUpgradeView::upgrade(const std::shared_ptr<CarPartDefinition>& part) {
  if (!part) return;
  PurchaseHelper::upgradeCar(_car, part);
  lockAll();
}

void CarUpgradeView::lockAll() {
  for (auto* row : {_body.get(), _engine.get(), _tire.get()})
    if (row) row->lock();
}

void CarUpgradeView::dispose() {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.removeEventListener(GameEventNames::PLAYER_MODEL_UPDATE, this);
  bus.removeEventListener(PurchaseHelper::CAR_PART_UPGRADED, this);
  bus.removeEventListener(PurchaseHelper::CAR_PART_UPGRADE_FAILED, this);
  // The rows are disposed as children of the panel first; afterwards the references to them and to
  // the car are released.
  KPanel::dispose();
  _body.reset();
  _engine.reset();
  _tire.reset();
  _car.reset();
}
