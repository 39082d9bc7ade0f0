/*
 * Counts down the seconds until a car's maintenance ends and then calls the owner's callback a
 * single time. The constructor lays out the wrench, the message and the clock and joins the update
 * cycle; from then on update() does the work each frame. The remaining time is computed anew from
 * the clock, so slow frames don't make it drift.
 */
#include "ui/stateui/CarInMaintenanceView.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "helper/Helper.h"
#include "model/car/CarDefinition.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

CarInMaintenanceView::CarInMaintenanceView(double width, double height, std::shared_ptr<CarDefinition> car,
                                           std::function<void()> timeIsUp)
    : KPanel(width, height), _car(std::move(car)), _timeIsUp(std::move(timeIsUp)) {
  auto wrench = TextureProvider::Instance()->getImage(AtlasID::UI, "maintenenace_inactive");
  wrench->setWidth(static_cast<float>(height));
  wrench->setHeight(static_cast<float>(height));
  addElement(wrench, "left", "center");

  // The wrench is a square as wide as the panel is high, and the text gets the rest: a panel of
  // 400 by 100 leaves a box of 300 by 60.
  auto text = TextfieldFactory::getNormalTexfield(width - height, 0.6 * height);
  text->setHAlign(platform::HAlign::Left);
  const std::string carKey = _car && _car->locaKey() ? *_car->locaKey() + ".title" : std::string();
  text->setText(UILoca::text("message.timetillmechanicfinish", {{"carname", UILoca::text(carKey)}}));
  addElement(text, "right", "bottom");

  const double boxW = 0.2 * LayerContext::WINDOW_WIDTH, boxH = 0.3 * height;
  auto box = BackgroundHelper::create9ScaleBackgroundPanel(boxW, boxH, BackgroundHelper::COLOR_BLACK);
  _time = std::make_shared<KLabeledIcon>(boxW, boxH, TextureProvider::Instance()->getImage(AtlasID::RACING, "clock"),
                                         Helper::millisecondsToTimeDisplayMinutesAndSeconds(0), 24);
  box->addElement(_time, "center", "center");
  addElement(box, "center", "top");
  setTouchable(false);
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    app->registerForUpdateCycle(this);
    _registered = true;
  }
}

CarInMaintenanceView::~CarInMaintenanceView() {
  if (_registered)
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
}

void CarInMaintenanceView::update(double timeDelta) {
  if (!_timeIsUp || !_car) {
    _time->setText(Helper::millisecondsToTimeDisplayMinutesAndSeconds(0));
  } else {
    // With an end at 1000 and the clock at 1002, 3 seconds are left because of the grace time.
    // Past that the value stays at 0 instead of turning negative.
    const double left = std::max(_car->inMaintenanceUntil() + GRACE_SECONDS - Helper::getTimeInSeconds(), 0.0);
    _time->setText(
        Helper::millisecondsToTimeDisplayMinutesAndSeconds(static_cast<double>(static_cast<long long>(left * 1000))));
    // _minTime keeps a car whose end has already passed from firing at once, which would reload
    // again and again without a pause if the loaded car is still in maintenance.
    if (left <= 0 && !_triggered && _minTime <= 0) {
      _triggered = true;
      // Called through a copy, because the callback can lead to dispose(), which clears _timeIsUp
      // while the function is still running.
      auto cb = _timeIsUp;
      cb();
      return;  // the callback may have replaced this panel
    }
  }
  _minTime -= timeDelta;
}

void CarInMaintenanceView::dispose() {
  if (_registered) {
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
    _registered = false;
  }
  // Releases what the callback captured; an update() after this would only show zero.
  _timeIsUp = nullptr;
  KPanel::dispose();
}
