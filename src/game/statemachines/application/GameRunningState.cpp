/*
 * Brings the running game onto the screen and takes it down again. Entering applies the rules'
 * gravity, swaps the start-up screens for the HUD, subscribes to four global events, reports the
 * player to the server and then makes the game machine. Leaving undoes the subscriptions first and
 * shuts the game machine down last. A relogin event is passed on as a transition of the parent
 * machine.
 */
#include "statemachines/application/GameRunningState.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/PhysicsContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "firebase/FirebaseContext.h"
#include "gameservice/GameServiceContext.h"
#include "model/GameRules.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "statemachines/game/GameStateMachine.h"
#include "ui/overlay/shop/ShopOverlay.h"
#include "ui/popup/GamePopups.h"
#include "ui/stateui/FullScreenUI.h"
#include "ui/stateui/LoadingBlockerUI.h"
#include "ui/stateui/SplashScreenUI.h"
#include "statemachines/application/StartupProgress.h"
#include "ui/stateui/StateHud.h"

// Constructor and destructor are defined here because the header only forward-declares
// GameStateMachine, and the unique_ptr needs the complete type to delete it.
GameRunningState::GameRunningState() = default;
GameRunningState::~GameRunningState() {
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener(RELOGIN, this);
}

void GameRunningState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: GameRunningState");
  // Without loaded rules the gravity strength is left as it was.
  if (const auto& rules = GameContext::Instance()->gameRules()) {
    PhysicsContext::Instance()->setGravityStrength(rules->gravitystrength());
  }
  SplashScreenUI::close();
  LoadingBlockerUI::unmute();
  // The cover of the server-data fade goes once the game has faded in.
  FullScreenUI::createFade(true, [] { FullScreenUI::close(); });
  StartupProgress::close();
  LoadingBlockerUI::create();
  StateHud::show();
  StateHud::toggleBackButton(false);

  GlobalEventDispatcher& bus = GlobalEventDispatcher::Instance();
  bus.addEventListener(RELOGIN, this,
                       [this](platform::Event&) { dispatchTransitionEvent(ApplicationTransitions::ON_RELOGIN); });
  bus.addEventListener("gsc_loggedin", this, [](platform::Event&) {
    if (GameServiceContext* gs = GameServiceContext::Instance()) gs->uploadId();
  });
  bus.addEventListener("tut_ev_openshop", this, [](platform::Event&) { ShopOverlay::open(ShopOverlay::STATE_PREM); });
  bus.addEventListener("fcm_update", this, [this](platform::Event&) { reportPlayer(); });
  _listening = true;
  GamePopups::setConnectionNoticeActive(true);
  reportPlayer();
  // Made last, so gravity, HUD and listeners are in place before the game machine exists.
  _machine = StateMachine::make<GameStateMachine>();
}

// Runs on entering and again on each "fcm_update". Without a Firebase context the token goes out
// as an empty optional, and the language is still reported.
void GameRunningState::reportPlayer() {
  FirebaseContext* fcm = FirebaseContext::Instance();
  ServerAPI::Instance()->setPlayer(LocaProvider::Instance()->language(),
                                   fcm ? fcm->token() : std::optional<std::string>());
}

void GameRunningState::exit() {
  State::exit();
  GamePopups::setConnectionNoticeActive(false);
  if (_listening) {
    GlobalEventDispatcher& bus = GlobalEventDispatcher::Instance();
    // These must stay the same names that enter() subscribes to.
    for (const char* name : {RELOGIN, "gsc_loggedin", "tut_ev_openshop", "fcm_update"}) {
      bus.removeEventListener(name, this);
    }
    _listening = false;
  }
  // The machine is shut down while this state still owns it, and only then destroyed.
  if (_machine) _machine->shutDown();
  _machine.reset();
}
