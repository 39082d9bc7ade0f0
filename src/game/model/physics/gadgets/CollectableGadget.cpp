/*
 * Places three static sensors in a row along the segment and turns the first contact with each
 * into one collection. The sensor callback leads to onContact, which drops repeats, fills the
 * payload shared by the gadget's sensors and then calls the subclass's onCollected for the actual
 * effect.
 */
#include "model/physics/gadgets/CollectableGadget.h"

#include <algorithm>

#include <box2d/b2_circle_shape.h>

#include "context/PhysicsContext.h"
#include "model/physics/DisplayObjectBodyView.h"
#include "model/physics/IVisibleUserData.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "model/physics/gadgets/GadgetGeometry.h"
#include "model/physics/gadgets/GadgetTrackBodyPart.h"

CollectableGadget::CollectableGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom,
                                     double offset, double viewSizeFactor)
    : GadgetTrackModel(std::move(item), indexPosition, isShowRoom), _offset(offset), _viewSizeFactor(viewSizeFactor) {}

void CollectableGadget::initialize(CreatedTrackSegment& cts, const TrackData& trackData) {
  const GadgetGeometry g = GadgetGeometry::chordFrame(trackData, _indexPosition);
  // One circle serves all three parts, and it must stay in scope until the last initGadget call
  // has returned.
  b2CircleShape circle;
  circle.m_radius = static_cast<float>(_radius);
  std::weak_ptr<bool> alive = _alive;
  for (double o : {-_offset, 0.0, _offset}) {
    GadgetTrackBodyPart part;
    // The normal g.n points into the ground, so subtracting it lifts the sensor by 1 m. An offset
    // of 1.5 gives positions at -1.5, 0 and 1.5 m from the centre.
    part.absolutePosition = GadgetGeometry::sub(GadgetGeometry::add(g.c, GadgetGeometry::mul(g.d, o)), g.n);
    part.rotation = 0;
    part.bodyType = b2_staticBody;
    part.fixtureDef.shape = &circle;
    part.fixtureDef.isSensor = true;
    part.fixtureDef.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
    part.sensorCB = [this, alive](PhysicsUserData* own, PhysicsUserData*, b2Body*, b2Body* ownBody) {
      if (alive.expired()) return;
      onContact(own, ownBody);
    };
    initGadget(part, cts);
    part.dispose();
  }
}

platform::DisplayObjectPtr CollectableGadget::getGadgetView() {
  if (!_item || !_item->animationImage()) return nullptr;
  auto clip = GadgetAnimation::takeItemClip(*_item->animationImage());
  clip->stop();
  clip->play();
  clip->advanceTime(getAnimationAdvancedTime());
  clip->setScale(1);
  GadgetAnimation::centrePivot(*clip);
  // A radius of 0.8 and a factor of 2.5 give a box of 60 pixels.
  const double box = _radius * _viewSizeFactor * 30;
  GadgetAnimation::fitInto(*clip, box, box);
  return clip;
}

void CollectableGadget::onContact(PhysicsUserData* own, b2Body* ownBody) {
  if (std::find(_collected.begin(), _collected.end(), ownBody) != _collected.end()) return;
  // The body is recorded before onCollected runs, since a subclass may destroy it there; the
  // stored pointer is only compared here, not followed.
  _collected.push_back(ownBody);
  _gadgetCollectData->item = _item;
  // Clears the hook of the previous collection, so that a sensor without a view does not pass on
  // an old one.
  _gadgetCollectData->emitterHook.reset();
  if (IVisibleUserData* visible = own ? own->asVisible() : nullptr) {
    if (const auto& adapter = visible->viewAdapter()) {
      if (auto* view = dynamic_cast<DisplayObjectBodyView*>(adapter->connectedDO().get()))
        _gadgetCollectData->emitterHook = view->object();
    }
  }
  onCollected(own, ownBody);
}

void CollectableGadget::dispose() {
  // Contacts that arrive after this find the flag expired and are ignored.
  _alive.reset();
  _collected.clear();
  GadgetTrackModel::dispose();
}
