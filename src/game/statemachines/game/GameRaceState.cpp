#include "statemachines/game/GameRaceState.h"

#include "context/GameContext.h"
#include "context/PhysicsContext.h"
#include "context/ApplicationContext.h"
#include "controller/GlobalRaceBus.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/RacingStateData.h"
#include "platform/time/Timer.h"
#include "sfx/SoundContext.h"
#include "sfx/SoundID.h"
#include "statemachines/race/RaceStateMachine.h"
#include "ui/stateui/StateHud.h"

namespace {
GlobalRaceBus& raceBus() {
  static GlobalRaceBus bus;
  return bus;
}

// The race's view of the running game; the race screens plug in here.
RaceEnvironment gameEnvironment() {
  RaceEnvironment env;
  env.services.bus = &raceBus();
  env.services.requestSwitch = [](const std::string& t, std::any d) {
    StateMachineDispatcher::Instance().sendSwitchStateRequest(t, std::move(d));
  };
  env.services.playSound = [](const std::string& id) {
    if (SoundContext* s = SoundContext::Instance()) s->playSound(id);
  };
  env.physics = PhysicsContext::Instance();
  env.rules = GameContext::Instance()->gameRules();
  env.player = [] { return ApplicationContext::Instance()->playerModel(); };
  env.setPlayer = [](std::shared_ptr<PlayerModel> p) { ApplicationContext::Instance()->setPlayerModel(std::move(p)); };
  return env;
}
}  // namespace

GameRaceState::GameRaceState() : GameStateBase("RaceState") {}
GameRaceState::~GameRaceState() = default;

void GameRaceState::enter(const std::any& data) {
  GameStateBase::enter(data);
  const auto* racing = std::any_cast<std::shared_ptr<RacingStateData>>(&data);
  _racingStateData = racing ? *racing : nullptr;
  if (!_racingStateData) {
    Logger::LogError("RaceState: entered without race data; back to the main menu");
    platform::delayedCall(0, [] { StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_main"); });
    return;
  }
  _raceMachine = StateMachine::make<RaceStateMachine>(_racingStateData, gameEnvironment());
  StateHud::toggleBackButton(false);
}

void GameRaceState::exit() {
  GameStateBase::exit();
  _racingStateData.reset();
  if (_raceMachine) _raceMachine->shutDown();
  _raceMachine.reset();
  if (SoundContext* s = SoundContext::Instance()) s->playMusic(std::string(SoundID::THEME3));
  StateHud::resetBackButton();
}
