#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/InventoryItem.h"
#include "model/ObjectTrackModel.h"
#include "model/physics/gadgets/GadgetCollectData.h"
#include "platform/display/DisplayObject.h"

struct GadgetTrackBodyPart;
class b2Body;

// A gadget made from a catalogue item: builds its bodies and views on one
// created segment.
class GadgetTrackModel : public ObjectTrackModel {
 public:
  static constexpr const char* GADGET_COLLECTED = "gadgetcollected";
  static constexpr const char* STACKABLE_GADGET_COLLECTED = "sagcoll";
  // Start offset of gadget clips, shared by the whole process: neighbouring
  // gadgets do not animate in step.
  static inline double ANIMATION_ADVANCED_TIME = 0;  // seconds

  GadgetTrackModel(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom);

  virtual platform::DisplayObjectPtr getGadgetView();
  void initialize(CreatedTrackSegment& cts, const TrackData& trackData) override;
  nlohmann::json getAsObject() const;  // {"tid", "indpos"}
  std::string getValidationString() const;
  void dispose() override;

  const std::shared_ptr<InventoryItem>& item() const { return _item; }
  const std::shared_ptr<GadgetCollectData>& gadgetCollectData() const { return _gadgetCollectData; }

 protected:
  // Makes the body or sensor described by the part and hands it to the segment.
  b2Body* initGadget(GadgetTrackBodyPart& bodyPart, CreatedTrackSegment& cts);
  static double getAnimationAdvancedTime();

  std::shared_ptr<InventoryItem> _item;
  std::shared_ptr<GadgetCollectData> _gadgetCollectData;
};
