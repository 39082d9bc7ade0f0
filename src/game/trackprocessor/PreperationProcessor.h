#pragma once
#include <memory>
#include <vector>

#include "model/PreperationTrackSegment.h"
#include "core/utils/TrackData.h"
#include "trackprocessor/Processor.h"

// First construction pass: one prepared segment per detail segment (10 per
// frame), then one closing step that marks trigger orbs and resource
// buildings and computes every segment's directions.
class PreperationProcessor : public Processor {
 public:
  explicit PreperationProcessor(const TrackData& trackData);
  ~PreperationProcessor() override;

  // In track order; complete once onReady ran.
  // Shared with the creation pass and the created segments, which may outlive this pass.
  const std::vector<std::shared_ptr<PreperationTrackSegment>>& prepSegments() const { return _prepSegments; }
  void dispose() override;

 protected:
  void beforeWork() override;
  bool doWork(int index) override;

 private:
  void finish();

  const TrackData* _trackData;
  std::vector<std::shared_ptr<PreperationTrackSegment>> _prepSegments;
  PreperationTrackSegment* _last = nullptr;
};
