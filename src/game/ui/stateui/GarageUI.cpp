/*
 * Shows one chosen car beside the list of owned cars and decides whether the bottom button races
 * it or hurries its maintenance. A tap on a row, a purchase or an update of the shown car goes
 * through initForCar, which refreshes the details and the button from the same definition. Both
 * ways of hurrying end in one server request; its reply replaces the shared car definition, then
 * updates the player model and finally the screen. Event handlers hold a raw pointer to the screen
 * and must be removed before it dies, while popup and server callbacks hold a weak one.
 */
#include "ui/stateui/GarageUI.h"

#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GameEventNames.h"
#include "core/GlobalEventDispatcher.h"
#include "core/KestrunEvents.h"
#include "core/logging/Logger.h"
#include "core/utils/LocalDatabase.h"
#include "model/PlayerModel.h"
#include "model/SimpleItem.h"
#include "model/car/CarDefinition.h"
#include "serverapi/ServerAPI.h"
#include "platform/time/Timer.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"
#include "ui/popup/HurryMaintenancePopup.h"
#include "ui/hud/PlayerHUD.h"

namespace {
// Without a HUD this is 0 and the content takes the full window height.
double hudHeight() { return PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0; }

// Gives null for an unknown id or when there is no game context, so callers have to check the
// result.
std::shared_ptr<CarDefinition> carByDbId(const std::string& dbId) {
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return nullptr;
  auto it = ctx->carDefinitions().find(dbId);
  return it == ctx->carDefinitions().end() ? nullptr : it->second;
}
}  // namespace

std::shared_ptr<GarageUI> GarageUI::create(StartCB startCB, std::function<void()> upgradeCB,
                                           std::shared_ptr<TrackModel> track, bool ownTrack) {
  // Screens need the layers; a machine without a display (tests) runs without them.
  if (!LayerContext::Instance()) return nullptr;
  if (!_instance)
    _instance = std::make_shared<GarageUI>(std::move(startCB), std::move(upgradeCB), std::move(track), ownTrack);
  if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChild(_instance);
  return _instance;
}

void GarageUI::close() {
  if (!_instance) return;
  auto screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}

GarageUI::GarageUI(StartCB startCB, std::function<void()> upgradeCB, std::shared_ptr<TrackModel> track, bool ownTrack)
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT),
      _startCB(std::move(startCB)),
      _upgradeCB(std::move(upgradeCB)),
      _track(std::move(track)),
      _ownTrack(ownTrack) {
  // The start button stands where the preview's select car was.
  _tapGuard = std::make_unique<ScreenTapGuard>(*this);
  // This and _startHeight must be set before makeCarList, which sizes the list from both. With a
  // window height of 640, a HUD of 60 and a button of 80, the content is 580 high and the list
  // 500.
  _contentHeight = LayerContext::WINDOW_HEIGHT - hudHeight();
  // Without a start callback there is no button: _startHeight stays 0 and initForCar stops after
  // the details.
  if (_startCB) {
    _start =
        std::make_shared<KButton>(UILoca::text("button.race"), 0xFFFFFF, nullptr,
                                  TextureProvider::Instance()->getImage(AtlasID::UI, "startraceicon"), nullptr, 0.7);
    addElement(_start, "right", "bottom");
    _startHeight = _start->height();
  }
  makeCarList();

  ApplicationContext* app = ApplicationContext::Instance();
  const auto& player = app ? app->playerModel() : nullptr;
  std::shared_ptr<CarDefinition> first;
  if (player && !player->carDBIds().empty()) first = carByDbId(player->carDBIds().front());
  std::shared_ptr<CarDefinition> favourite = first;
  if (LocalDatabase* store = LocalDatabase::Instance(); store && app && player) {
    // The player's first car is the default for a missing entry; a stored id with no known
    // definition leaves the first car as favourite too.
    const std::string id =
        store->getValue(app->getFavouriteCarDBKey(), player->carDBIds().empty() ? "" : player->carDBIds().front());
    if (auto fav = carByDbId(id)) favourite = fav;
  }
  std::shared_ptr<CarDefinition> shown = favourite;
  // A favourite that the list cannot mark gives way to the first car, so the details and the
  // marked row agree. Both may be null, and then no details are made.
  if (!_carList->markButtonSelected(favourite)) {
    shown = first;
    _carList->markButtonSelected(first);
  }
  if (shown) initForCar(shown);

  auto& bus = GlobalEventDispatcher::Instance();
  bus.addEventListener(GameEventNames::CAR_UPDATED, this, [this](platform::Event& e) {
    auto car = e.dataAs<std::shared_ptr<CarDefinition>>();
    // Updates of cars other than the shown one are ignored, or they would switch the screen to
    // another car.
    if (car && _lastCar && car->dbId() == _lastCar->dbId()) initForCar(car);
  });
  bus.addEventListener(GameEventNames::CAR_BOUGHT, this, [this](platform::Event& e) {
    auto car = e.dataAs<std::shared_ptr<CarDefinition>>();
    if (car) initForCar(car);
    // Rows are filled only in makeCarList, so a bought car gets its row by a rebuild of the whole
    // list.
    makeCarList();
  });
}

// Repeats the clean-up of dispose for a screen destroyed without it: the handlers and the delayed
// call capture this.
GarageUI::~GarageUI() {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.removeEventListener(GameEventNames::CAR_UPDATED, this);
  bus.removeEventListener(GameEventNames::CAR_BOUGHT, this);
  bus.removeEventListener(AdContext::ON_REWARDED, this);
  bus.removeEventListener(AdContext::VIDEO_CLOSED, this);
  if (_closeGrace) platform::cancelDelayedCall(_closeGrace);
}

// Also runs after a purchase, so the old list is taken off and disposed before its replacement is
// added.
void GarageUI::makeCarList() {
  if (_carList) {
    _carList->removeFromParent();
    _carList->dispose();
  }
  _carList = std::make_shared<CarListView>(
      [this](BigCarSelectButton& row) {
        if (!row.carDefinition() || !row.carDefinition()->dbId()) return;
        if (auto car = carByDbId(*row.carDefinition()->dbId())) initForCar(car);
      },
      _track, 0.235 * LayerContext::WINDOW_WIDTH, _contentHeight - _startHeight);
  _carList->setPosition(static_cast<float>(LayerContext::WINDOW_WIDTH - _carList->width()),
                        static_cast<float>(hudHeight()));
  addChild(_carList);
  _carList->initForCars(&CarListView::ownCars);
}

void GarageUI::initForCar(std::shared_ptr<CarDefinition> car) {
  _lastCar = car;
  // The details are made once and then refilled. Their width is what the list leaves over, so
  // makeCarList has to run before the first call.
  if (!_details) {
    _details = std::make_shared<CarDetailsView>(LayerContext::WINDOW_WIDTH - _carList->width(), _contentHeight, car);
    _details->setPosition(0, static_cast<float>(hudHeight()));
    addChildAt(_details, 0);
  } else {
    _details->init(car);
  }
  if (!_start || !car) return;
  // Maintenance does not stop a race on the own track: with 0 races left, the button still starts
  // there, but offers the hurry popup elsewhere.
  if (car->raceLeftUntilMaintenance() > 0 || _ownTrack) {
    _start->setText(UILoca::text("button.race"));
    _start->setId(START_ID);
    _start->setCb([this](KButton&) {
      if (_startCB && _lastCar) {
        // Called through a copy, because the callback may close the garage and dispose clears
        // _startCB.
        auto cb = _startCB;
        cb(_lastCar, {});
      }
    });
  } else {
    _start->setText(UILoca::text("button.skipmaintenance"));
    _start->setId(HURRY_ID);
    _start->setCb([this](KButton&) { showHurryPopup(); });
  }
}

void GarageUI::showHurryPopup() {
  LayerContext* layers = LayerContext::Instance();
  if (!layers || !_lastCar) return;
  // The popup can outlive the garage. The disposed check is needed as well, since another owner
  // may keep a closed screen in memory.
  std::weak_ptr<DisplayObject> self = weak_from_this();
  auto alive = [self]() -> GarageUI* {
    auto me = std::dynamic_pointer_cast<GarageUI>(self.lock());
    return me && !me->isDisposed() ? me.get() : nullptr;
  };
  layers->showPopup(std::make_shared<HurryMaintenancePopup>(
      _lastCar,
      [alive] {
        if (GarageUI* me = alive()) me->hurryByVideo();
      },
      [alive] {
        if (GarageUI* me = alive()) me->hurryByPaying();
      }));
}

void GarageUI::hurryByVideo() {
  AdContext* ads = AdContext::Instance();
  if (!ads || !_lastCar) return;
  _rewardListening = true;
  // Both listeners are added before the video is asked for, so an event sent during that call is
  // not missed.
  GlobalEventDispatcher::Instance().addEventListener(AdContext::ON_REWARDED, this, [this](platform::Event&) {
    AdContext* a = AdContext::Instance();
    const bool ours = a && a->adManager().currentAdContext() == AdContext::AD_CONTEXT_MAINTENANCE;
    // Any reward ends our video: one of another context means ours paid nothing.
    stopRewardListening();
    if (ours) hurry(false);
    else Logger::Log("garage: a reward of another video; the maintenance video paid nothing");
  });
  // A closed video may still pay a moment later; after that it paid nothing.
  GlobalEventDispatcher::Instance().addEventListener(AdContext::VIDEO_CLOSED, this, [this](platform::Event&) {
    // A second closed event does not restart the wait. With 1000 ms, a reward 400 ms after the
    // close still counts, while one after 1500 ms finds no listener.
    if (_closeGrace) return;
    _closeGrace = platform::delayedCall(CLOSE_GRACE_MS, [this] {
      // Cleared first, so stopRewardListening does not try to cancel the call that is just
      // running.
      _closeGrace = 0;
      stopRewardListening();
    });
  });
  ads->adManager().playVideo(AdContext::AD_CONTEXT_MAINTENANCE);
}

void GarageUI::hurryByPaying() { hurry(true); }

void GarageUI::hurry(bool premium) {
  ServerAPI* api = ServerAPI::Instance();
  if (!api || !_lastCar || !_lastCar->dbId()) return;
  // The id is copied for the reply, which may come after another car was chosen or the garage was
  // closed.
  const std::string dbId = *_lastCar->dbId();
  std::weak_ptr<DisplayObject> self = weak_from_this();
  api->hurryMaintenance(dbId, premium, [self, dbId](const nlohmann::json& reply) {
    auto car = std::make_shared<CarDefinition>();
    car->initFromObject(&reply);
    // Stored even if the garage is gone, because other screens read the same map. A reply without
    // an id goes under the requested one.
    if (GameContext* ctx = GameContext::Instance()) ctx->carDefinitions()[car->dbId().value_or(dbId)] = car;
    if (ApplicationContext* app = ApplicationContext::Instance()) {
      // The screen and the listeners of CAR_DEF_UPDATE are told only after the player model is
      // updated; the event goes out even without a garage.
      app->updateMyPlayerModel([self, dbId] {
        auto me = std::dynamic_pointer_cast<GarageUI>(self.lock());
        if (me && !me->isDisposed())
          if (auto c = carByDbId(dbId)) me->initForCar(c);
        GlobalEventDispatcher::Instance().dispatchEventWith(KestrunEvents::CAR_DEF_UPDATE);
      });
    }
  });
}

// Ends the whole wait for a reward: flag, grace timer and both listeners. Dispose calls it too,
// when there may be nothing to end.
void GarageUI::stopRewardListening() {
  _rewardListening = false;
  if (_closeGrace) platform::cancelDelayedCall(_closeGrace);
  _closeGrace = 0;
  GlobalEventDispatcher::Instance().removeEventListener(AdContext::ON_REWARDED, this);
  GlobalEventDispatcher::Instance().removeEventListener(AdContext::VIDEO_CLOSED, this);
}

// The list and details are disposed before the base panel, and the pointers are dropped last.
void GarageUI::dispose() {
  _tapGuard.reset();
  auto& bus = GlobalEventDispatcher::Instance();
  bus.removeEventListener(GameEventNames::CAR_UPDATED, this);
  bus.removeEventListener(GameEventNames::CAR_BOUGHT, this);
  stopRewardListening();
  if (_carList) _carList->dispose();
  if (_details) _details->dispose();
  KPanel::dispose();
  _startCB = nullptr;
  _upgradeCB = nullptr;
  _start.reset();
  _carList.reset();
  _details.reset();
}
