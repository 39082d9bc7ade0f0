/*
 * Shows one car at a time and rebuilds the parts that depend on it. The constructor makes what
 * lasts, the black backdrop and the scrolling sky, and then hands over to init(), which replaces
 * the picture, the maintenance panel and the upgrade rows for the given car. Frame updates turn
 * the tires, and a CAR_UPGRADED event plays a fly-in followed by a shake. When a maintenance
 * countdown runs out, reloadCar() has the car loaded and the result comes back through init().
 */
#include "ui/stateui/CarDetailsView.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GameEventNames.h"
#include "core/GlobalEventDispatcher.h"
#include "core/utils/LocalDatabase.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"
#include "platform/display/TiledImage.h"
#include "serverapi/CarLoader.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/stateui/CarInMaintenanceView.h"
#include "ui/stateui/CarMaintenanceView.h"

CarDetailsView::CarDetailsView(double width, double height, std::shared_ptr<CarDefinition> car)
    : KPanel(width, height), _w(width), _h(height) {
  addElementPX(BackgroundHelper::create9ScaleBackgroundPanel(width, height, BackgroundHelper::COLOR_BLACK), 0, 0);
  const double skyW = width - LayerContext::LAYOUT_PADDING, skyH = 0.4 * height;
  auto tiles = std::make_shared<platform::TiledImage>(TextureProvider::Instance()->getTexture(AtlasID::UI, "sky3carbg"),
                                                      static_cast<float>(skyW), static_cast<float>(skyH));
  _sky = std::make_shared<FunkyBackground>(tiles);
  _sky->setSpeed(SKY_SCROLL_PER_FRAME);
  // Centres the sky at half the width and 35% of the height. With a height of 500 it is 200 tall,
  // its middle lies at 175 and its top at 75.
  _sky->setPosition(static_cast<float>(0.5 * width - skyW / 2), static_cast<float>(0.35 * height - skyH / 2));
  addChild(_sky);
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    // The update cycle gets a raw pointer, so _registered records that it has to be taken back, by
    // dispose() or else by the destructor.
    app->registerForUpdateCycle(this);
    _registered = true;
  }
  GlobalEventDispatcher::Instance().addEventListener(GameEventNames::CAR_UPGRADED, this,
                                                     [this](platform::Event&) { onCarUpgraded(); });
  init(std::move(car));
}

CarDetailsView::~CarDetailsView() {
  GlobalEventDispatcher::Instance().removeEventListener(GameEventNames::CAR_UPGRADED, this);
  if (_registered)
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
}

// May be called again at any time, also with null, which leaves an empty view with the sky hidden.
void CarDetailsView::init(std::shared_ptr<CarDefinition> car) {
  // The shake works on a raw pointer to the picture, so both animations must end before the
  // picture is released below.
  _flyIn.dispose();
  _shake.dispose();
  for (KPanelPtr* p : {&_maintenance}) {
    if (*p) {
      (*p)->removeFromParent();
      (*p)->dispose();
      p->reset();
    }
  }
  if (_picture) {
    _picture->removeFromParent(true);
    _picture.reset();
  }
  if (_upgrade) {
    _upgrade->removeFromParent();
    _upgrade->dispose();
    _upgrade.reset();
  }
  _car = std::move(car);
  _sky->setVisible(_car != nullptr);
  if (!_car) return;

  _picture = std::make_shared<CarPicture>(*_car);
  _picture->setTouchable(false);
  // Scaled and turned about its middle, which stands at the given point.
  ScaleHelper::setPivotToCenter(*_picture);
  _picture->setScale(static_cast<float>(CAR_SCALE));
  _picture->setPosition(static_cast<float>(0.5 * _w), static_cast<float>(0.32 * _h));
  addChild(_picture);

  // With races left, a small wrench row stands at the top above the visible picture. With none
  // left, a countdown takes the place of the picture, which stays in the tree but hidden.
  if (_car->raceLeftUntilMaintenance() > 0) {
    _maintenance = std::make_shared<CarMaintenanceView>(0.2 * _w, 0.15 * _h, *_car);
    addElement(_maintenance, "center", "top");
    _picture->setVisible(true);
  } else {
    _maintenance = std::make_shared<CarInMaintenanceView>(0.75 * _w, 0.33 * _h, _car, [this] { reloadCar(); });
    // The sky is 0.4 * _h tall, so 0.2 * _h below its top is its middle, and the panel is centred
    // there.
    _maintenance->setPosition(static_cast<float>((_w - _maintenance->width()) / 2),
                              static_cast<float>(_sky->y() + 0.2 * _h - _maintenance->height() / 2));
    addChild(_maintenance);
    _picture->setVisible(false);
  }
  _maintenance->setAreaid(MAINTENANCE_AREA_ID);

  _upgrade = std::make_shared<CarUpgradeView>(_w, 0.4 * _h);
  addElement(_upgrade, "center", "bottom");
  _upgrade->initForCarDef(_car);

  ApplicationContext* app = ApplicationContext::Instance();
  LocalDatabase* store = LocalDatabase::Instance();
  // The favourite is stored per shown car and needs a database id; a car without one is displayed
  // but not remembered.
  if (app && store && app->playerModel() && _car->dbId()) {
    store->setValue(app->getFavouriteCarDBKey(), *_car->dbId());
    store->saveToDB();
  }
}

void CarDetailsView::update(double timeDelta) {
  // The angle grows with the elapsed time, not with the frame count: a step of 0.1 seconds turns
  // the tires by 3 radians.
  if (_picture) _picture->rotateTires(TIRE_TURN_PER_SECOND * timeDelta);
}

// The maintenance panel is hidden while the picture moves and returns in the callback of the
// shake, which itself starts in the callback of the fly-in. The callbacks read _maintenance when
// they run, so they act on the current panel.
void CarDetailsView::onCarUpgraded() {
  if (!_picture) return;
  if (_maintenance) _maintenance->setVisible(false);
  _picture->setScale(static_cast<float>(CAR_SCALE));
  _flyIn.start(_picture, 1, [this] {
    _shake.start(_picture.get(), 0.3, 30, [this] {
      if (_maintenance) _maintenance->setVisible(true);
    });
  });
}

// The maintenance ran out: the car is loaded again and shown anew.
void CarDetailsView::reloadCar() {
  GameContext* ctx = GameContext::Instance();
  if (!ctx || !_car || !_car->dbId()) return;
  const std::string dbId = *_car->dbId();
  // The load may finish after this view is gone, so the callback holds only a weak reference and
  // also gives up on a view that was disposed but is still owned elsewhere.
  std::weak_ptr<DisplayObject> self = weak_from_this();
  ctx->carLoader().loadCars({dbId}, [self, dbId] {
    auto me = std::dynamic_pointer_cast<CarDetailsView>(self.lock());
    GameContext* c = GameContext::Instance();
    if (!me || me->isDisposed() || !c) return;
    // Looked up by id instead of reusing _car, so that init() gets the definition now held by the
    // game context.
    auto it = c->carDefinitions().find(dbId);
    if (it == c->carDefinitions().end()) return;
    // Listeners hear of the new definition before this view rebuilds itself from it.
    GlobalEventDispatcher::Instance().dispatchEventWith(GameEventNames::CAR_UPDATED, false, std::any(it->second));
    me->init(it->second);
  });
}

void CarDetailsView::dispose() {
  GlobalEventDispatcher::Instance().removeEventListener(GameEventNames::CAR_UPGRADED, this);
  if (_registered) {
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
    _registered = false;
  }
  // The animations end while the picture still exists; the references are dropped only after the
  // base class has disposed the panel.
  _flyIn.dispose();
  _shake.dispose();
  if (_upgrade) _upgrade->dispose();
  if (_sky) _sky->dispose();
  KPanel::dispose();
  _upgrade.reset();
  _maintenance.reset();
  _picture.reset();
}
