/*
 * Shows a newly bought car with its title and description over a moving sky. The constructor
 * builds everything but keeps the sky and the car hidden; onTransitionFinished() reveals them and
 * starts the particles, which update() then drives. A tap or the HUD back button leads to close(),
 * which detaches and disposes the panel before it tells the rest of the game. The emitter reads
 * its origin from a point that is shared with update().
 */
#include "ui/overlay/car/CarBoughtOverlay.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/particles/Emitter.h"
#include "core/particles/emittermodules/AdderModuleRoundExplosion.h"
#include "core/particles/emittermodules/UpdateModuleGravity.h"
#include "core/particles/emittermodules/UpdateModuleMovement.h"
#include "core/particles/emittermodules/UpdateModuleScaleTo.h"
#include "model/car/CarDefinition.h"
#include "platform/display/TiledImage.h"
#include "platform/tween/TweenManager.h"
#include "sfx/SoundID.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TapHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/FunkyBackground.h"
#include "ui/animation/RadialBlurAnimation.h"
#include "ui/animation/TweenProps.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/overlay/car/CarPicture.h"

namespace {
// Falls back to the layout constants while the layer sizes are not set.
double windowW() { return LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : UILayout::WINDOW_WIDTH; }
double windowH() { return LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : UILayout::WINDOW_HEIGHT; }
double hudHeight() { return PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0; }
double contentScale() {
  TextureProvider* t = TextureProvider::Instance();
  // Without a texture provider the particles keep a scale of 1.
  return t ? t->scaleFactor() : 1;
}
}  // namespace

// The panel leaves room for the HUD: a window 640 high with a HUD of 80 gives 560, and the shares
// of H below count from that.
CarBoughtOverlay::CarBoughtOverlay(const std::string& carId) : KPanel(windowW(), windowH() - hudHeight()) {
  const double W = _fixedWidth, H = _fixedHeight;
  if (GameContext* ctx = GameContext::Instance()) {
    auto it = ctx->availableCarDefinitions().find(carId);
    if (it != ctx->availableCarDefinitions().end()) _carDef = it->second;
  }
  // An unknown id is not fatal: the overlay still opens, without a picture and with the id itself
  // as the text key.
  if (!_carDef) Logger::LogWarning("car bought overlay: no catalogue car " + carId);

  // The callback captures this, so dispose() has to put the earlier button state back before the
  // object goes.
  if (PlayerHUD* hud = PlayerHUD::Instance())
    _oldBackButtonState = hud->initBackButton(UILoca::text("button.close"), [this](KButton&) { close(); });

  addElement(BackgroundHelper::create9ScaleUIBackgroundPanel(W, H), "center", "center");
  _effectContainer = std::make_shared<KPanel>(W, 0.7 * H);
  TextureProvider* textures = TextureProvider::Instance();
  if (textures) {
    auto tiled = std::make_shared<platform::TiledImage>(textures->getTexture(AtlasID::UI, "sky3carbg"),
                                                        static_cast<float>(W), static_cast<float>(0.6 * H));
    _sky = std::make_shared<FunkyBackground>(tiled);
    _sky->setSpeed(30);
    _effectContainer->addElement(_sky, "center", "center");
  }
  // Hidden until the transition is over, together with the sky inside it.
  _effectContainer->setVisible(false);
  addElement(_effectContainer, "center", "center");

  const std::string locaKey = _carDef ? _carDef->locaKey().value_or("") : carId;
  _headline = TextfieldFactory::getBigHeadlineTexfield(W, 0.2 * H);
  _headline->setText(UILoca::text("popup.carbought.title", {{"carname", UILoca::text(locaKey + ".title")}}));
  addElement(_headline, "center", "top");
  _description = TextfieldFactory::getNormalTexfield(W, 0.2 * H);
  _description->setText(UILoca::text(locaKey + ".description"));
  addElement(_description, "center", "bottom");

  if (_carDef) {
    _car = std::make_shared<CarPicture>(*_carDef);
    ScaleHelper::setWidthAndHeightFromMaxValues(*_car, 0.5 * W, 0.3 * H);
    addElement(_car, "center", "center");
    // The resting place is known only after the picture is scaled and centred; the slide-in later
    // ends here.
    _carRestX = _car->x();
    _car->setVisible(false);
  }

  const double s = contentScale();
  _emitter = std::make_unique<Emitter>(
      Emitter::getParticleImagesFromTextures(100, AtlasID::RACING, {"p_red", "p_green", "p_blue"}), this,
      platform::BlendMode::Add);
  _emitter->setAdderModule(std::make_shared<AdderModuleRoundExplosion>(200, 600, 0.5, 1, 50));
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleMovement>());
  // Scaled with the textures: a factor of 2 turns these arguments into 4 and -4.
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleScaleTo>(2 * s, 2 * s, -2 * s, -2 * s));
  _emitter->updateModules().push_back(std::make_shared<UpdateModuleGravity>(Vec2{-10, 0}));
  *_emitterPoint = Vec2{-1000, 0};
  // Starts far to the left of the panel; update() moves the point to the car before the first
  // particles are added.
  _emitter->setPixelPosition(_emitterPoint);

  _blur = std::make_unique<RadialBlurAnimation>();
  // Works on the effect container alone, so the headline, the description and the car, which are
  // its siblings, stay out of it.
  _blur->start(_effectContainer, 1);
  _tap = std::make_unique<TapHelper>(
      this, [] {}, [this] { close(); });
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    app->registerForUpdateCycle(this);
    // Remembered so that dispose() and the destructor unregister only what was registered.
    _registered = true;
  }
}

// Covers an overlay destroyed without dispose(); after dispose() the flag is false and nothing
// happens.
CarBoughtOverlay::~CarBoughtOverlay() {
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
}

void CarBoughtOverlay::onTransitionFinished() {
  // The overlay can be closed while the transition still runs, and its parts must not be animated
  // after that.
  if (isDisposed() || _closing) return;
  _effectContainer->setVisible(true);
  if (_sky) {
    _sky->setAlpha(0);
    platform::Tween fade(_sky.get(), 0.3);
    fade.animate(tween_props::alpha(_sky.get(), 1));
    platform::TweenManager::instance().add(std::move(fade));
  }
  if (_car) {
    // Starts one panel width to the left of the resting place: with W 960 and a rest x of 240 the
    // car slides from -720 in half a second. The picture is at most half the panel wide, so it
    // begins fully outside.
    _car->setX(_carRestX - static_cast<float>(_fixedWidth));
    _car->setVisible(true);
    platform::Tween slide(_car.get(), 0.5, platform::easing::easeOutCubic);
    slide.animate(tween_props::x(_car.get(), _carRestX));
    platform::TweenManager::instance().add(std::move(slide));
  }
  // Lets update() emit from now on.
  _emitting = true;
  UISound::playSound(SoundID::SUCCESS_ROCK);
}

void CarBoughtOverlay::update(double seconds) {
  if (isDisposed()) return;
  // The angle step follows the elapsed time: half a second gives 50. It also runs while the car is
  // hidden.
  if (_car) _car->rotateTires(100 * seconds);
  if (!_emitting || !_emitter) return;
  // Written into the existing point, because the emitter was given that pointer. Reading the car's
  // position on each call keeps the particles at its right edge, halfway down, during the slide.
  if (_car) *_emitterPoint = Vec2{_car->x() + _car->width(), _car->y() + _car->height() / 2};
  _emitter->addParticles(0.6);
  _emitter->update(seconds);
}

void CarBoughtOverlay::close(std::any) {
  if (_closing || isDisposed()) return;
  _closing = true;
  // Removing the panel from its parent may drop the last other reference, and dispose() still has
  // to run after it.
  auto self = shared_from_this();
  if (KPanel::parent()) removeFromParent();
  dispose();
  // Sent last, so listeners find the overlay detached and the back button already restored.
  GlobalEventDispatcher::Instance().dispatchEventWith(TUTORIAL_OVERLAY_CLOSE);
}

void CarBoughtOverlay::dispose() {
  if (isDisposed()) return;
  _emitting = false;
  // Leaves the update cycle before the parts that update() uses are torn down.
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
  _registered = false;
  if (_tap) _tap->dispose();
  if (_blur) _blur->dispose();
  if (_emitter) _emitter->dispose();
  // The tweens were created with raw pointers to the sky and the car, so they must go before these
  // objects do.
  auto& tweens = platform::TweenManager::instance();
  if (_sky) tweens.removeTweens(_sky.get());
  if (_car) tweens.removeTweens(_car.get());
  // The sky is also a child of the effect container, hence the check for an earlier disposal.
  if (_sky && !_sky->isDisposed()) _sky->dispose();
  KPanel::dispose();
  if (PlayerHUD* hud = PlayerHUD::Instance()) {
    // Replaces the callback that points to this overlay; without a saved text the button is
    // switched off as well.
    hud->initBackButton(_oldBackButtonState.text, _oldBackButtonState.cb);
    if (!_oldBackButtonState.text) hud->toggleBackButton(false);
  }
  _oldBackButtonState = {};
}
