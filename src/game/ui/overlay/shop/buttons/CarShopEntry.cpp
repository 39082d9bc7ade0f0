/*
 * Shows one car card whose look and tap action both follow from a state worked out once in the
 * constructor. Locked and owned cars answer a tap with a popup, while a car for sale starts a
 * purchase and waits for the global car-bought event. When that event names this entry's car, the
 * shop is closed and the celebration overlay takes its place. The same event is also sent for a
 * tap on an owned car, so listeners must check which car it carries.
 */
#include "ui/overlay/shop/buttons/CarShopEntry.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "helper/PurchaseHelper.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"
#include "platform/display/BlurFilter.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialContext.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/overlay/car/CarBoughtOverlay.h"
#include "ui/overlay/car/CarPicture.h"
#include "ui/popup/CarMessagePopup.h"

namespace {
std::shared_ptr<PlayerModel> ownPlayer() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->playerModel() : nullptr;
}

void queue(platform::DisplayObjectPtr popup) {
  // Without a layer context the popup is dropped.
  if (LayerContext* layers = LayerContext::Instance()) layers->showPopup(std::move(popup));
}

// The player's own copy of a catalogue car, from the loaded own cars.
std::shared_ptr<CarDefinition> ownCopy(const std::string& carId) {
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return nullptr;
  // The map is keyed by database id, so the catalogue id has to be searched for; the first match
  // wins.
  for (const auto& [dbId, car] : ctx->carDefinitions())
    if (car && car->carId() && *car->carId() == carId) return car;
  return nullptr;
}
}  // namespace

// The order of the checks matters: ownership beats both locks, and the tutorial lock hides the
// level lock.
CarShopEntry::State CarShopEntry::stateFor(const CarDefinition& car) {
  const std::string carId = car.carId().value_or("");
  const auto player = ownPlayer();
  if (player && player->hasCar(carId)) return State::Owned;
  TutorialContext* tutorial = TutorialContext::Instance();
  // A sequence that is still running already counts as done, so the lock lifts as soon as it
  // starts. With no tutorial context nothing is locked by it.
  const bool tutorialDone = !tutorial || tutorial->isTutorialSequenceFinished(TUTORIAL_SEQUENCE) ||
                            tutorial->hasTutorialSequenceRunningId(TUTORIAL_SEQUENCE);
  if (!tutorialDone && carId != FIRST_CAR && !DeviceType::isWindows()) return State::TutorialLock;
  // A missing player counts as level 0. The required level itself is enough: at level 5 a car with
  // minLevel 5 is for sale, at level 4 it is locked.
  if ((player ? player->level() : 0) < car.minLevel()) return State::LevelLock;
  return State::ForSale;
}

CarShopEntry::CarShopEntry(std::shared_ptr<CarDefinition> carDefinition, double width, double height)
    : QuarterSizeShopEntry(width, height, [this](KButton&) { onTap(); }), _car(std::move(carDefinition)) {
  // An entry without a car stays blank, and onTap ignores it for the same reason.
  if (!_car) return;
  // The same car is drawn twice: a larger, half-transparent, blurred copy as a backdrop and a
  // sharp smaller one before it.
  _back = std::make_shared<CarPicture>(*_car);
  ScaleHelper::setWidthAndHeightFromMaxValues(*_back, 0.8 * width, 0.8 * height);
  _back->setAlpha(0.5f);
  _back->setFilter(std::make_shared<platform::BlurFilter>(4.0f, 4.0f, 0.2f));
  _imageContainer->addElement(_back, "center", "center");
  _front = std::make_shared<CarPicture>(*_car);
  ScaleHelper::setWidthAndHeightFromMaxValues(*_front, 0.5 * width, 0.5 * height);
  _imageContainer->addElement(_front, "center", "center");

  // Fixed from here on, so a later level-up or purchase shows only on a newly built entry.
  _state = stateFor(*_car);
  const std::string title = UILoca::text(_car->locaKey().value_or("") + ".title");
  TextureProvider* textures = TextureProvider::Instance();
  switch (_state) {
    case State::Owned: {
      if (textures) _imageContainer->addElement(textures->getImage(AtlasID::RACING, "checkmark"), "center", "center");
      init(title, UILoca::text("bought"), std::nullopt);
      break;
    }
    case State::TutorialLock:
    case State::LevelLock: {
      if (textures) {
        auto lock = textures->getImage(AtlasID::UI, "lock");
        ScaleHelper::setWidthAndHeightFromMaxValues(*lock, 0.25 * width, 0.25 * height);
        // The tutorial lock covers the middle of the car; the level lock sits in the corner and
        // leaves the car visible, as that car can be tried out.
        if (_state == State::TutorialLock) _imageContainer->addElement(lock, "center", "center");
        else _imageContainer->addElement(lock, "right", "bottom");
      }
      init(title,
           _state == State::TutorialLock
               ? UILoca::text("finishtutorial")
               : UILoca::text("button.atlevel", {{"level", std::to_string(_car->minLevel())}}),
           std::nullopt);
      break;
    }
    case State::ForSale:
      // Only this state passes a cost; the others pass a text and no price.
      init(title, "", _car->cost());
      break;
  }
  setId("buycar." + _car->carId().value_or(""));
}

CarShopEntry::~CarShopEntry() { stopListening(); }

void CarShopEntry::onTap() {
  if (!_car) return;
  switch (_state) {
    case State::Owned:
      return showOwnedPopup();
    case State::TutorialLock:
      return showTutorialPopup();
    case State::LevelLock:
      return showLevelPopup();
    case State::ForSale:
      return buy();
  }
}

void CarShopEntry::showOwnedPopup() {
  const std::string desc = UILoca::text(_car->locaKey().value_or("") + ".description");
  queue(std::make_shared<CarMessagePopup>(*_car, UILoca::text("popup.carbought.headline"), desc));
  // The garage shows the player's own car, never the catalogue's.
  auto own = ownCopy(_car->carId().value_or(""));
  if (!own) {
    Logger::LogWarning("shop: the owned car " + _car->carId().value_or("") + " is not loaded");
    return;
  }
  // Sends the purchase event with the player's copy although nothing was bought. The payload must
  // be a shared_ptr<CarDefinition>, the type that the listener in buy() casts to.
  GlobalEventDispatcher::Instance().dispatchEventWith(PurchaseHelper::CAR_BOUGHT, false, own);
}

void CarShopEntry::showTutorialPopup() {
  const std::string desc = UILoca::text(_car->locaKey().value_or("") + ".description");
  queue(std::make_shared<CarMessagePopup>(*_car, UILoca::text("popup.carfinishtutorial.headline"), desc));
}

void CarShopEntry::showLevelPopup() {
  const std::string desc = UILoca::text(_car->locaKey().value_or("") + ".description");
  const std::string carId = _car->carId().value_or("");
  // The popup's action captures the id by value and not this, because the entry may be gone by the
  // time the player presses the button.
  queue(std::make_shared<CarMessagePopup>(
      *_car, UILoca::text("popup.carminlevel.headline", {{"value", std::to_string(_car->minLevel())}}), desc, [carId] {
        StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_testrace", carId);
        if (LayerContext* layers = LayerContext::Instance()) layers->closeCurrentOverlay();
      }));
}

void CarShopEntry::buy() {
  // Repeated taps before the purchase completes must not register a second listener. The
  // registration comes before buyCar, so an event sent during that call is not missed.
  if (!_listening) {
    _listening = true;
    GlobalEventDispatcher::Instance().addEventListener(PurchaseHelper::CAR_BOUGHT, this, [this](platform::Event& e) {
      // The pointer form of any_cast gives null for a payload of another type, so such an event is
      // skipped instead of throwing.
      const auto* car = std::any_cast<std::shared_ptr<CarDefinition>>(&e.data);
      // Another entry showing an owned car sends the same event: only this
      // entry's car ends its wait.
      if (!car || !*car || (*car)->carId() != _car->carId()) return;
      onCarBought(*car);
    });
  }
  PurchaseHelper::buyCar(_car->carId().value_or(""));
}

void CarShopEntry::onCarBought(const std::shared_ptr<CarDefinition>& bought) {
  // Holds a reference to this entry until the method ends, since closing the shop can release the
  // list that owns it.
  auto self = shared_from_this();
  // Stops waiting before anything else happens, so a further car-bought event cannot open a second
  // celebration.
  stopListening();
  // The id is copied now, before the shop is closed, and the new overlay is built from this copy.
  const std::string carId = bought && bought->carId() ? *bought->carId() : _car->carId().value_or("");
  // Everything below may dispose this entry (the shop closes).
  if (PlayerHUD* hud = PlayerHUD::Instance()) hud->pressBackButton();
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  layers->closeCurrentOverlay();
  layers->showOverlay(std::make_shared<CarBoughtOverlay>(carId));
}

void CarShopEntry::stopListening() {
  // The flag makes this callable from onCarBought, dispose and the destructor in turn; only the
  // first call removes the listener.
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::CAR_BOUGHT, this);
}

void CarShopEntry::dispose() {
  if (isDisposed()) return;
  stopListening();
  // Takes the blur off the backdrop before the base class disposes the entry's contents.
  if (_back) _back->setFilter(nullptr);
  QuarterSizeShopEntry::dispose();
}
