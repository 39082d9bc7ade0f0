#pragma once
#include <memory>
#include <vector>

#include "model/CreatedTrackSegment.h"
#include "model/PreperationTrackSegment.h"
#include "core/utils/TrackData.h"
#include "trackprocessor/Processor.h"

// Second construction pass: groups consecutive prepared segments into
// batches and builds each batch in the step that closes it (10 steps in the
// first frame, then 5): a modifier gadget's batch goes to that gadget, every
// other batch gets its track bodies and surface meshes, then its building,
// trigger orb or gadget per segment. One created segment per detail segment.
class CreationProcessor : public Processor {
 public:
  CreationProcessor(std::vector<std::shared_ptr<PreperationTrackSegment>> prepSegments, const TrackData& trackData,
                    bool isShowRoom, bool extendTrackToBorders = true);
  ~CreationProcessor() override;

  // In track order; complete once onReady ran. Shared with the track cinema,
  // which may dispose them before this pass does.
  const std::vector<std::shared_ptr<CreatedTrackSegment>>& createdTrackSegments() const { return _created; }
  void dispose() override;

 protected:
  void beforeWork() override;
  bool doWork(int index) override;

 private:
  void buildBatch();
  void buildGadgetPath(const std::vector<CreatedTrackSegment*>& segments);

  std::vector<std::shared_ptr<PreperationTrackSegment>> _prepSegments;
  const TrackData* _trackData;
  bool _isShowRoom;
  bool _extendTrackToBorders;
  std::vector<std::shared_ptr<PreperationTrackSegment>> _batch;
  PreperationTrackSegment* _previous = nullptr;
  std::vector<std::shared_ptr<CreatedTrackSegment>> _created;
  bool _triggerPending = false;
  std::shared_ptr<ITrackGadget> _pendingTrigger;
};
