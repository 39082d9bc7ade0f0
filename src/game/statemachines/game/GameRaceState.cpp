#include "statemachines/game/GameRaceState.h"

#include <random>

#include "ads/RaceAds.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/SettingsModel.h"
#include "model/RacingStateData.h"
#include "platform/time/Timer.h"
#include "serverapi/RaceServer.h"
#include "sfx/SoundContext.h"
#include "sfx/SoundID.h"
#include "statemachines/game/GameRaceScreens.h"
#include "statemachines/race/RaceGameServices.h"
#include "statemachines/race/RaceStateMachine.h"
#include "tutorial/TutorialContext.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "ui/stateui/StateHud.h"
#include "helper/CollectMoneyHelper.h"
#include "model/TrackModel.h"
#include "model/car/CarModel.h"
#include "trackprocessor/TrackBuildEnvironment.h"
#include "platform/display/Stage.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/race/CarControlUI.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "view/car/CarViewHandle.h"
#include "view/racetrack/RaceTrackCinema.h"
#include "view/racetrack/RaceViewFactory.h"

namespace {
// The race's view of the running game; the race screens plug in here.
RaceEnvironment gameEnvironment() {
  static RaceServer server;
  static RaceAds ads;
  RaceEnvironment env;
  env.services = RaceGameServices::make();
  env.services.playSound = [](const std::string& id) {
    if (SoundContext* s = SoundContext::Instance()) s->playSound(id);
  };
  env.services.playMusic = [](const std::string& id) {
    if (SoundContext* s = SoundContext::Instance()) s->playMusic(id);
  };
  env.services.isTutorialSequenceFinished = [](const std::string& id) {
    TutorialContext* t = TutorialContext::Instance();
    return t && t->isTutorialSequenceFinished(id);
  };
  env.services.loca = [](const std::string& key) {
    LocaProvider* loca = LocaProvider::Instance();
    return loca ? loca->getLocaWithArgs(key) : key;
  };
  env.services.invertedRotation = [] { return GameContext::INVERTED_ROTATION; };
  env.physics = PhysicsContext::Instance();
  env.server = &server;
  env.ads = &ads;
  env.rules = GameContext::Instance()->gameRules();
  env.windowWidth = LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : 960.0;
  env.windowHeight = LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : 640.0;
  if (PlayerHUD* hud = PlayerHUD::Instance()) env.hudHeight = hud->height();
  env.marketingMode = ApplicationContext::MARKETING_MODE;
  env.player = [] { return ApplicationContext::Instance()->playerModel(); };
  env.setPlayer = [](std::shared_ptr<PlayerModel> p) { ApplicationContext::Instance()->setPlayerModel(std::move(p)); };
  env.catalogueItem = [](const std::string& id) { return GameContext::Instance()->getCatalogueItem(id); };
  env.catalogueItemOfKind = [](const std::string& type, const std::string& subType) {
    const auto& items = GameContext::Instance()->availableItems();
    return items ? items->getItem(type, subType) : nullptr;
  };
  // The rev mini-game measures the frame times and hands over the index the
  // game layer is drawn with: saved and applied through the settings when
  // the measurement changed it, else handed to the layers as it is.
  env.performanceIndex = [] {
    ApplicationContext* app = ApplicationContext::Instance();
    const auto& settings = app ? app->settings() : nullptr;
    return settings ? static_cast<int>(settings->performanceIndex()) : 0;
  };
  env.applyPerformanceIndex = [](int index, bool save) {
    ApplicationContext* app = ApplicationContext::Instance();
    const auto& settings = app ? app->settings() : nullptr;
    const auto& player = app ? app->playerModel() : nullptr;
    if (save && settings && player && player->id()) {
      settings->setPerformanceIndex(index);
      settings->save(*player->id());
      settings->applySettings();  // hands the index to the layers
    } else if (LayerContext* layers = LayerContext::Instance()) {
      layers->setPerformanceIndex(index);
    }
  };
  env.random = [] {
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
  };
  env.services.showInfoMessage = [](const std::string& text, std::uint32_t color, std::int32_t id) {
    LayerContext* l = LayerContext::Instance();
    return l ? l->showInfoMessage(text, color, id) : -1;
  };
  CollectMoneyHelper::Instance().setSoundPlayer([](const std::string& id) {
    if (SoundContext* s = SoundContext::Instance()) s->playSound(id);
  });

  LayerContext* layers = LayerContext::Instance();
  const double w = env.windowWidth;
  const double h = env.windowHeight;
  static RaceViewFactory views(w, h);
  views = RaceViewFactory(w, h);
  env.views = &views;
  platform::DisplayObjectContainer* game = layers ? layers->layerGame().get() : nullptr;
  platform::DisplayObjectContainer* gameBG = layers ? layers->layerGameBG().get() : nullptr;
  env.flightContainer = game;
  env.makeCarView = [](CarModel& car) -> std::unique_ptr<ICarView> {
    auto view = std::make_unique<CarViewHandle>(car);
    // The developer's switch in the settings marks the car's centre of mass.
    if (PhysicsContext::SHOW_MASS_CENTER) view->view()->showMass(car);
    return view;
  };
  env.makeCinema = [game, gameBG, w, h](std::shared_ptr<TrackModel> track, CarModel& car) {
    platform::DisplayObjectPtr carView;
    if (auto* backed = dynamic_cast<IDisplayBacked*>(car.carView())) carView = backed->displayObject();
    return std::make_unique<RaceTrackCinema>(game, gameBG, std::move(track), &car, carView, w, h);
  };
  env.offerTap = [](std::function<void()> onTap) { LoadingWithHintsUI::offerTap(std::move(onTap)); };
  env.loadingDone = [] { LoadingWithHintsUI::destroy(); };
  env.stateEntered = [](const std::string& state) { Logger::Log("race: state " + state); };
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
  const unsigned visit = ++_visit;
  // The track construction reads the catalogue's gadgets and surface types.
  TrackBuildEnvironment::fillFromGame();
  auto screens = std::make_unique<GameRaceScreens>();
  RaceEnvironment env = gameEnvironment();
  if (LayerContext* layers = LayerContext::Instance()) {
    const auto& ticket = _racingStateData->ticket;
    // Touches that hit nothing are dispatched on the display list's own stage,
    // so the input listens there, not on the layers' root container.
    platform::DisplayObject* stage = layers->stage();
    if (stage && stage->stage()) stage = stage->stage();
    env.input =
        CarControlUI::create(ticket ? ticket->carDef() : nullptr, layers->layerUI().get(), stage, env.windowWidth,
                             LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : 640.0);
  }
  // The race's screens fill only what the game left empty.
  screens->install(env);
  StateHud::toggleBackButton(false);
  auto machine = StateMachine::make<RaceStateMachine>(_racingStateData, std::move(env));
  if (visit != _visit) {
    // The set-up already left the race: the exit found no machine to end,
    // so this one ends here (its physics world with it) and the next state
    // keeps the screen it made.
    Logger::LogError("RaceState: the race set-up left the race; its world is disposed");
    machine->shutDown();
    return;
  }
  _screens = std::move(screens);
  _raceMachine = std::move(machine);
}

void GameRaceState::exit() {
  ++_visit;
  GameStateBase::exit();
  _racingStateData.reset();
  if (_raceMachine) _raceMachine->shutDown();
  _raceMachine.reset();
  CarControlUI::close();
  if (_screens) _screens->close();
  _screens.reset();
  // The loading screen the garage put up belongs to this race; a race that
  // ends before it took it away must not leave it over the next screen.
  LoadingWithHintsUI::destroy();
  // The race's trick texts end with it: over the next screen (the main
  // menu after a give-up) they floated on for their 2.5 s.
  if (LayerContext* layers = LayerContext::Instance()) layers->clearInfoMessages();
  if (SoundContext* s = SoundContext::Instance()) s->playMusic(std::string(SoundID::THEME3));
  StateHud::resetBackButton();
}
