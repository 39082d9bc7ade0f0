/*
 * Keeps one running count of ground contacts for chassis and wheels, and notes on each axle the
 * surface its wheel touched last. Begin and end calls have to come in pairs for the count to
 * return to 0. When the active items change, a bus event leads to new friction on the wheels.
 */
#include "controller/car/TireController.h"

#include <box2d/box2d.h>

#include "controller/ActiveGadgetsController.h"
#include "model/car/CarModel.h"

TireController::TireController(CarModel& carModel, const RaceServices& services) : _carModel(&carModel) {
  for (auto& a : carModel.axleDatas()) {
    // Stores the address of the axle entry, so the car's axle list must not be rebuilt while this
    // map is in use.
    if (a.tireBody()) _sensorBodyToAxle[a.tireBody()] = &a;
  }
  _listeners.listen(services.bus, ActiveGadgetsController::MOD_UPDATE, [this](platform::Event& e) {
    if (auto* const* agc = std::any_cast<ActiveGadgetsController*>(&e.data); agc && *agc) {
      applyModifiers((*agc)->modifierMap());
    }
  });
}

TireController::~TireController() = default;

void TireController::onBeginBodyContact(const ContactSurface& other) {
  if (other.kind == ContactSurface::Kind::Track) ++_groundContactCounter;
}

void TireController::onEndBodyContact(const ContactSurface& other) {
  if (other.kind == ContactSurface::Kind::Track) --_groundContactCounter;
}

void TireController::onBeginTireContact(b2Body* wheel, const ContactSurface& other) {
  if (!_alive || other.kind == ContactSurface::Kind::Other) return;
  auto it = _sensorBodyToAxle.find(wheel);
  if (it != _sensorBodyToAxle.end()) it->second->setCurrentlyTouching(other.surfaceType);
  // Counts even when the wheel has no axle entry, because the end call does not look the wheel up
  // either. Two wheels and the chassis each with one track contact give 3.
  ++_groundContactCounter;
}

void TireController::onEndTireContact(b2Body*, const ContactSurface& other) {
  if (!_alive || other.kind == ContactSurface::Kind::Other) return;
  --_groundContactCounter;
}

void TireController::applyModifiers(const CarModifierMap& map) {
  if (!_carModel) return;
  for (auto& a : _carModel->axleDatas()) {
    b2Fixture* f = a.tireFixture();
    if (!f) continue;
    // Starts from the wheel's base friction, not the fixture's current value, so repeated updates
    // do not pile up.
    f->SetFriction(static_cast<float>(map.getModifierValue({"tires", "friction"}, a.tireFriction(), a.tireFriction())));
    // Existing contacts keep their mixed friction unless refreshed.
    for (b2ContactEdge* e = a.tireBody()->GetContactList(); e; e = e->next) {
      e->contact->ResetFriction();
    }
  }
}

void TireController::dispose() {
  _listeners.clear();
  _sensorBodyToAxle.clear();
  // Wheel contacts reported after this leave the count and the cleared map alone.
  _alive = false;
  _carModel = nullptr;
}
