/*
 * Common base for gadgets on a track segment. A subclass supplies the view and its own set-up,
 * since the versions of getGadgetView and initialize here only throw. Its set-up can call
 * initGadget, which makes the body or sensor, ties the view to it and files both with the segment.
 */
#include "model/GadgetTrackModel.h"

#include <stdexcept>

#include "context/PhysicsContext.h"
#include "core/pool/IPoolable.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/DisplayObjectBodyView.h"
#include "model/physics/ViewUserData.h"
#include "model/physics/gadgets/GadgetTrackBodyPart.h"

GadgetTrackModel::GadgetTrackModel(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom)
    : ObjectTrackModel(indexPosition, isShowRoom),
      _item(std::move(item)),
      _gadgetCollectData(std::make_shared<GadgetCollectData>()) {}

platform::DisplayObjectPtr GadgetTrackModel::getGadgetView() { throw std::logic_error("override this"); }

void GadgetTrackModel::initialize(CreatedTrackSegment& cts, const TrackData& trackData) {
  (void)cts;
  (void)trackData;
  throw std::logic_error("override this");
}

// Without an item, "tid" is written as an empty text, not as null.
nlohmann::json GadgetTrackModel::getAsObject() const {
  return {{"tid", _item ? _item->id() : std::string()}, {"indpos", _indexPosition}};
}

std::string GadgetTrackModel::getValidationString() const {
  if (!_item) return std::to_string(_indexPosition);
  // Item type "gadget", subtype "x" and index 3 give "gadgetx3"; an absent text adds nothing.
  return _item->type().value_or("") + _item->subType().value_or("") + std::to_string(_indexPosition);
}

void GadgetTrackModel::dispose() {
  ObjectTrackModel::dispose();
  _item.reset();
  // The collect data is shared, so its item and emitter hook are cleared first: another holder
  // would otherwise keep them alive after this pointer is dropped.
  if (_gadgetCollectData) {
    _gadgetCollectData->item.reset();
    _gadgetCollectData->emitterHook.reset();
  }
  _gadgetCollectData.reset();
}

double GadgetTrackModel::getAnimationAdvancedTime() {
  // Advances before returning, so the first call in the process gives 0.1 and the second 0.2.
  ANIMATION_ADVANCED_TIME += 0.1;
  return ANIMATION_ADVANCED_TIME;
}

b2Body* GadgetTrackModel::initGadget(GadgetTrackBodyPart& bodyPart, CreatedTrackSegment& cts) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  const Vec2 position = bodyPart.absolutePosition;
  platform::DisplayObjectPtr view = getGadgetView();
  b2Body* body = nullptr;
  if (bodyPart.fixtureDef.isSensor) {
    std::shared_ptr<BodyToDisplayObjectAdapter> adapter;
    // Without a view the adapter stays null and the sensor is made without one.
    if (view)
      adapter = std::make_shared<BodyToDisplayObjectAdapter>(std::make_shared<DisplayObjectBodyView>(view),
                                                             getValidationString());
    body = ctx->addSensor(position, bodyPart.fixtureDef, {}, bodyPart.sensorCB, nullptr, adapter);
  } else {
    body = ctx->addBody2(position, bodyPart.rotation, bodyPart.fixtureDef, bodyPart.bodyType);
    if (view) {
      auto adapter = std::make_shared<BodyToDisplayObjectAdapter>(std::make_shared<DisplayObjectBodyView>(view), "g");
      ctx->setUserData(body, std::make_shared<ViewUserData>(adapter));
      // Places the view at the body's start position and rotation at once.
      adapter->setFromWorldCoords(position.x, position.y, bodyPart.rotation, 0);
    }
  }
  if (view) {
    // Pooled views go into a list of their own, apart from the ordinary visuals.
    if (dynamic_cast<IPoolable*>(view.get())) {
      cts.pooledVisuals().push_back(view);
    } else {
      cts.visuals().push_back(view);
    }
  }
  // The segment gets a handle for the body, while the caller gets the raw pointer.
  cts.managedBodys().push_back(ctx->handleOf(body));
  return body;
}
