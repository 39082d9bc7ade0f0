/*
 * Builds one row of the car list as a stack: a coloured press area at the bottom, then the car's
 * picture, then an optional notice or countdown. The press area carries the fixed id of the row
 * and a pointer back to it, so the press callback can find the row it belongs to. While the row
 * lives, the update cycle drives the countdown and a global event swaps in fresh car data, which
 * the next countdown step reads. Both registrations hold a bare pointer to the row, so they are
 * withdrawn in dispose and again in the destructor.
 */
#include "view/carlist/BigCarSelectButton.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "core/GameEventNames.h"
#include "core/GlobalEventDispatcher.h"
#include "core/KestrunEvents.h"
#include "helper/Helper.h"
#include "model/car/CarDefinition.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

BigCarSelectButton::BigCarSelectButton(double width, double height, int index, bool excluded,
                                       std::shared_ptr<CarDefinition> car, KButton::Callback onPress)
    : KPanel(width, height),
      _w(width),
      _h(height),
      _index(index),
      _excluded(excluded),
      _car(std::move(car)),
      _onPress(std::move(onPress)) {
  makePressArea(BackgroundHelper::COLOR_BLUE);
  if (_car) {
    _picture = std::make_shared<CarPicture>(*_car);
    ScaleHelper::setWidthAndHeightFromMaxValues(*_picture, 0.6 * width, height);
    _picture->setPosition(static_cast<float>((width - _picture->width()) / 2),
                          static_cast<float>((height - _picture->height()) / 2));
    // Touches must pass through the picture to the press area beneath it.
    _picture->setTouchable(false);
    addChild(_picture);
  }
  if (_excluded) {
    auto text = TextfieldFactory::getSmallTexfield(0.9 * width, 0.5 * height);
    text->setText(UILoca::text("carexcluded"));
    addElement(text, "center", "center");
    if (_picture) _picture->setAlpha(static_cast<float>(DIMMED_ALPHA));
  }
  // Decided once, here: a car that runs out of races later gets no countdown until the row is
  // built anew. The label starts at zero and gets its real time from the first update.
  if (_car && _car->raceLeftUntilMaintenance() <= 0) {
    if (_picture) _picture->setAlpha(static_cast<float>(DIMMED_ALPHA));
    _timeLabel = std::make_shared<KLabeledIcon>(0.85 * width, 0.9 * height,
                                                TextureProvider::Instance()->getImage(AtlasID::RACING, "clock"),
                                                Helper::millisecondsToTimeDisplayMinutesAndSeconds(0));
    _timeLabel->setTouchable(false);
    addElement(_timeLabel, "center", "center");
  }
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    app->registerForUpdateCycle(this);
    _registered = true;
  }
  GlobalEventDispatcher::Instance().addEventListener(KestrunEvents::CAR_DEF_UPDATE, this,
                                                     [this](platform::Event&) { onCarDefUpdate(); });
}

BigCarSelectButton::~BigCarSelectButton() {
  GlobalEventDispatcher::Instance().removeEventListener(KestrunEvents::CAR_DEF_UPDATE, this);
  // A button dropped without its dispose must not stay on the update cycle.
  if (_registered) {
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
    _registered = false;
  }
}

// A colour change replaces the whole button. The old id is carried over, and an excluded row is
// disabled again, since the new button starts without either.
void BigCarSelectButton::makePressArea(const char* color) {
  const std::string id = _press ? _press->id() : "selectcar." + std::to_string(_index);
  if (_press) {
    _press->removeFromParent();
    _press->dispose();
  }
  auto face = BackgroundHelper::create9ScaleBackgroundPanel(_w, _h, color);
  _press = std::make_shared<KButton>("", 1, _onPress, nullptr, face);
  _press->setId(id);
  _press->setData(this);
  if (_excluded) _press->disable();
  // Index 0 keeps a rebuilt press area behind the picture and labels that are already children.
  addChildAt(_press, 0);
}

void BigCarSelectButton::toggleSelected(bool selected) {
  _selected = selected;
  makePressArea(selected ? BackgroundHelper::COLOR_YELLOW : BackgroundHelper::COLOR_BLUE);
}

void BigCarSelectButton::update(double) {
  if (!_timeLabel || !_car) return;
  // With a maintenance end of 1000 and a clock of 990, 15 seconds are left, shown from 15000 ms. A
  // time already past is held at 0.
  const double left =
      std::max(_car->inMaintenanceUntil() + MAINTENANCE_GRACE_SECONDS - Helper::getTimeInSeconds(), 0.0);
  _timeLabel->setText(
      Helper::millisecondsToTimeDisplayMinutesAndSeconds(static_cast<double>(static_cast<long long>(left * 1000))));
  if (left <= 0) {
    _timeLabel->removeFromParent();
    _timeLabel->dispose();
    _timeLabel.reset();
    // An excluded car stays dimmed after its maintenance ends.
    if (_picture && !_excluded) _picture->setAlpha(1);
  }
}

void BigCarSelectButton::onCarDefUpdate() {
  GameContext* ctx = GameContext::Instance();
  // Without a database id the new definition cannot be looked up, so the row keeps the car it has.
  if (!ctx || !_car || !_car->dbId()) return;
  auto it = ctx->carDefinitions().find(*_car->dbId());
  if (it != ctx->carDefinitions().end() && it->second) _car = it->second;
}

void BigCarSelectButton::dispose() {
  if (_registered) {
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
    _registered = false;
  }
  GlobalEventDispatcher::Instance().removeEventListener(KestrunEvents::CAR_DEF_UPDATE, this);
  KPanel::dispose();
  // The callback may capture the list that owns this row, so it is let go here.
  _onPress = nullptr;
  _press.reset();
}
