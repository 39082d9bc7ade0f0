/*
 * Lets the player practise the two race controls on a car picture and runs a callback once both
 * were held long enough. The timer started by the constructor calls tick, which reads the current
 * input, turns _car and adds to one of two angle sums. dispose ends that timer and is guarded by
 * _released, so the destructor can call it after an owner has.
 */
#include "tutorial/view/RotationTryOut.h"

#include <cmath>
#include <numbers>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "controller/view/IRaceInput.h"
#include "core/logging/Logger.h"
#include "core/utils/STimer.h"
#include "model/PlayerModel.h"
#include "statemachines/race/RaceStateMachine.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/overlay/car/CarPicture.h"

RotationTryOut::RotationTryOut(double width, double height, std::function<void()> finishCallback)
    : KPanel(width, height), _finish(std::move(finishCallback)) {
  addElement(BackgroundHelper::create9ScaleBackgroundPanel(width, height, BackgroundHelper::COLOR_BLUE), "center",
             "center");
  _car = std::make_shared<platform::Sprite>();
  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  GameContext* game = GameContext::Instance();
  // Without a player, a game context, a car or its definition _car stays an empty sprite, yet the
  // practice can still be completed.
  if (player && game && !player->carDBIds().empty()) {
    if (auto def = game->getCarDefinition(player->carDBIds().front())) {
      auto picture = std::make_shared<CarPicture>(*def);
      ScaleHelper::setWidthAndHeightFromMaxValues(*picture, 0.66 * width, 0.66 * height);
      // Shifted by half its size, the picture has its centre on _car's origin, the point _car
      // turns round.
      picture->setPosition(-0.5f * picture->width(), -0.5f * picture->height());
      _car->addChild(picture);
    }
  }
  _car->setPosition(static_cast<float>(0.5 * width), static_cast<float>(0.5 * height));
  addChild(_car);
  _timer = std::make_unique<STimer>(TICK_MS, [this](const std::any&) { tick(); });
  _timer->start();
}

RotationTryOut::~RotationTryOut() { dispose(); }

const IRaceInput* RotationTryOut::raceInput() {
  return inputOverride ? inputOverride : RaceStateMachine::currentInput();
}

float RotationTryOut::carRotation() const { return _car ? _car->rotation() : 0.0f; }

void RotationTryOut::tick() {
  constexpr double step = std::numbers::pi / 60.0;
  const double sign = GameContext::INVERTED_ROTATION ? -1.0 : 1.0;
  const IRaceInput* input = raceInput();
  // Braking wins when both controls are held, so a tick never feeds both sums.
  if (input && input->isBraking()) {
    _brakeAngle += step;
    _car->setRotation(static_cast<float>(_car->rotation() + sign * step));
  } else if (input && input->isAccelerating()) {
    _accelerateAngle += step;
    _car->setRotation(static_cast<float>(_car->rotation() - sign * step));
  }
  // 0.66 pi is 39.6 steps of pi/60, so each control needs 40 ticks, about 0.67 s; the sums never
  // shrink, so the time may be made up of short presses.
  const double done = DONE_ANGLE_FACTOR * std::numbers::pi;
  if (_finish && _brakeAngle > done && _accelerateAngle > done) {
    Logger::Log("tutorial: rotation try-out done after " + std::to_string(std::lround(_brakeAngle / step)) +
                " ticks braking and " + std::to_string(std::lround(_accelerateAngle / step)) + " accelerating");
    // Moved to a local because the callback may destroy _finish along with the panel; the emptied
    // member also keeps later ticks from finishing again.
    auto cb = std::move(_finish);
    _finish = nullptr;
    cb();  // may release this panel
  }
}

void RotationTryOut::dispose() {
  if (_released) return;
  _released = true;
  KPanel::dispose();
  if (_timer) _timer->dispose();
  _timer.reset();
}
