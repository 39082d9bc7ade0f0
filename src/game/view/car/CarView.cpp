/*
 * Assembles the car from a body, tires, jets and an afterglow, and wraps body and tires in
 * adapters that are handed to the car model, through which the physics moves them. The state
 * setters only switch jets or pass values to the body view. update then advances the lean first
 * and feeds the particle trail from the resulting position. initCarParticles is a separate step,
 * and until it has run update skips the trail.
 */
#include "view/car/CarView.h"

#include <cmath>

#include "core/particles/Emitter.h"
#include "core/particles/emittermodules/AdderModuleSpawnInRectangle.h"
#include "core/particles/emittermodules/UpdateModuleScale.h"
#include "core/utils/Vec2.h"
#include "factory/CarGraphicsFactory.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"
#include "platform/display/MovieClip.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarJetView.h"
#include "view/car/CarSuperSpeedView.h"
#include "view/racetrack/BasicRaceTrackView.h"

namespace {
float contentScale() { return TextureProvider::Instance() ? TextureProvider::Instance()->scaleFactor() : 1.0f; }
constexpr double kPi = 3.14159265358979323846;
}  // namespace

CarView::CarView(CarModel& carModel) {
  setTouchable(false);
  const auto& def = carModel.carDefinition();
  _carId = def && def->carId() ? *def->carId() : std::string();
  _bodyView = def ? CarGraphicsFactory::getCarGraphic(*def)
                  : std::make_shared<CarBodyView>(std::make_shared<platform::Sprite>());
  // Measures the picture alone, before glow or jets are attached, because the jets take their
  // positions as shares of these halves.
  const platform::Rectangle pic = _bodyView->bodyImage()->getBounds(_bodyView.get());
  const double halfW = pic.width / 2, halfH = pic.height / 2;
  _bodyRace = std::make_shared<RaceDisplayObject>(_bodyView);
  carModel.setBodyAdapter(std::make_shared<BodyToDisplayObjectAdapter>(_bodyRace, "b"));

  _superSpeed = std::make_shared<CarSuperSpeedView>(def);
  _superSpeed->setScale(1.0f / contentScale());
  // As a child of the body view, the glow follows its position and rotation.
  _bodyView->addChild(_superSpeed);
  addChild(_bodyView);

  // The loop below appends one adapter per tire, so adapters from an earlier view would otherwise
  // stay in the list.
  carModel.clearTireAdapters();
  if (def) {
    const auto& tires = def->tires();
    for (std::size_t i = 0; i < tires.size(); ++i) {
      auto tire = CarGraphicsFactory::getTireGraphic(*def);
      // Diameter in pixels at 30 per physics unit: a radius of 0.4 gives 24, and a non-finite one
      // falls back to 0.5, giving 30.
      const double size = 2 * (std::isfinite(tires[i]->physicsRadius()) ? tires[i]->physicsRadius() : 0.5) * 30;
      tire->setWidth(static_cast<float>(size));
      tire->setHeight(static_cast<float>(size));
      auto race = std::make_shared<RaceDisplayObject>(tire);
      carModel.tireAdapters().push_back(
          std::make_shared<BodyToDisplayObjectAdapter>(race, tires[i]->tireId().value_or("")));
      // Axles and tires are matched by index, and a tire beyond the last axle gets none. The
      // pointer is bare; _tireRace keeps its target alive.
      if (i < carModel.axleDatas().size()) carModel.axleDatas()[i].setTireView(race.get());
      addChild(tire);
      _tireViews.push_back(tire);
      _tireRace.push_back(race);
    }
    if (const auto& body = def->body()) {
      auto make = [&](const std::shared_ptr<JetDefinition>& j, double rotation) -> std::shared_ptr<CarJetView> {
        if (!j) return nullptr;
        auto jet = std::make_shared<CarJetView>(*j, halfW, halfH);
        jet->setRotation(static_cast<float>(rotation));
        jet->setVisible(false);
        // Index 0 puts the jet behind the body picture.
        _bodyView->addChildAt(jet, 0);
        return jet;
      };
      _mainJet = make(body->jetDefinition(), 0);
      // Unrotated flames reach left. A quarter turn of -pi/2 points the bottom ones down, and
      // +pi/2 points the top ones up.
      _bottomLeft = make(body->jetBottomLeftDefinition(), -kPi / 2);
      _bottomRight = make(body->jetBottomRightDefinition(), -kPi / 2);
      _topLeft = make(body->jetTopLeftDefinition(), kPi / 2);
      _topRight = make(body->jetTopRightDefinition(), kPi / 2);
    }
  }
  carModel.setCarView(this);
}

CarView::~CarView() { dispose(); }

platform::DisplayObjectPtr CarView::displayObject() const {
  // In a const method shared_from_this yields a pointer to const, hence the cast. It needs a
  // shared owner, so it can't be called during construction.
  return std::const_pointer_cast<platform::DisplayObject>(shared_from_this());
}

// Gives null for a jet the definition lacks; any number outside 0 to 2 means top right.
CarJetView* CarView::jet(int corner) const {
  switch (corner) {
    case 0:
      return _bottomLeft.get();
    case 1:
      return _bottomRight.get();
    case 2:
      return _topLeft.get();
    default:
      return _topRight.get();
  }
}

void CarView::initCarParticles(BasicRaceTrackView& trackView) {
  if (_trail) return;
  const double s = contentScale();
  // The particles are drawn on the track's background layer, not in this view, so they stay behind
  // on the track as the car moves on.
  _trail =
      std::make_unique<Emitter>(Emitter::getParticleImagesFromTex(TRAIL_PARTICLES, AtlasID::CARS, "trail" + _carId),
                                trackView.backgroundNoOcc().get(), platform::BlendMode::Add);
  _trail->setAdderModule(std::make_shared<AdderModuleSpawnInRectangle>(0, 0, 0.2, 0.2, 1, platform::Rectangle{}, 1));
  _trail->updateModules().push_back(std::make_shared<UpdateModuleScale>(s, s));
  // update writes new coordinates into this shared point instead of handing the emitter another
  // one.
  _trailPoint = std::make_shared<Vec2>();
  _trail->setPixelPosition(_trailPoint);
}

void CarView::showPair(const std::shared_ptr<CarJetView>& a, const std::shared_ptr<CarJetView>& b, bool on) {
  // A pair fires together or not at all: if one jet is missing, the other stays hidden.
  if (!a || !b) return;
  a->setVisible(on);
  b->setVisible(on);
}

void CarView::setIsAccellerating(bool on) {
  if (_mainJet) _mainJet->setVisible(on);
}
// The diagonal matches the turn: the flame down at the left lifts the tail while the flame up at
// the right presses the nose down. A backflip uses the other diagonal.
void CarView::setIsFrontFlipping(bool on) { showPair(_bottomLeft, _topRight, on); }
void CarView::setIsBackflipping(bool on) { showPair(_bottomRight, _topLeft, on); }
void CarView::setIsSpecialAbility(bool on) { showPair(_topLeft, _topRight, on); }
void CarView::toggleAllTiresDown(bool on) { _bodyView->setAllTiresDown(on); }

void CarView::setEngineRPMPercent(double percent) {
  // Only an animated body has a frame rate to set. 0 gives 12 frames per second, 0.5 gives 36 and
  // 1 gives 60; the sign is ignored.
  if (auto* clip = dynamic_cast<platform::MovieClip*>(_bodyView->bodyImage().get()))
    clip->setFps(static_cast<float>(12 + 48 * std::abs(percent)));
}

void CarView::updateVelocityVisuals(double, double vx, double vy, double vB4x, double vB4y, int carState) {
  _bodyView->setBodyRotation(vx, vy, vB4x, vB4y, carState);
}

void CarView::update(double dt) {
  _bodyView->update();
  if (!_trail) return;
  if (_mainJet && _mainJet->visible()) {
    const double r = _bodyView->rotation();
    // The trail starts behind the body's centre, against its heading: for bounds 100 wide and no
    // rotation, 40 pixels to the left.
    const double len = 0.4 * _bodyView->getBounds(this).width;
    _trailPoint->x = _bodyView->x() - std::cos(r) * len;
    _trailPoint->y = _bodyView->y() - std::sin(r) * len;
    _trail->addParticles(1);
  }
  // Runs with the jet off too, so particles already emitted play out.
  _trail->update(dt);
}

void CarView::showMass(CarModel& carModel) {
  TextureProvider* tp = TextureProvider::Instance();
  const auto& def = carModel.carDefinition();
  if (!tp || !def || !def->body()) return;
  auto badge = tp->getImage(AtlasID::RACING, "message_badge");
  badge->setPivotX(badge->localBounds().width / 2);
  badge->setPivotY(badge->localBounds().height / 2);
  // Physics units become pixels from the body's origin: 0.5 lands at 15.
  badge->setX(static_cast<float>(def->body()->massCenter().x * 30));
  badge->setY(static_cast<float>(def->body()->massCenter().y * 30));
  _bodyView->addChild(badge);
  _massMarker = badge;
}

void CarView::dispose() {
  if (_disposed) return;
  _disposed = true;
  removeChildren(0, -1, false);
  if (_superSpeed) _superSpeed->dispose();
  if (_mainJet) _mainJet->dispose();
  // The trail's particles live on the track's layer, out of reach of removeChildren, so the
  // emitter has to be disposed by itself.
  if (_trail) _trail->dispose();
  _trail.reset();
  platform::Sprite::dispose();
}
