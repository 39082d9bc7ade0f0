#pragma once
#include "model/ModifingGadgetTrackModel.h"

// Raises the run of segments it covers into a pointed hump, value × k metres
// high for k segments, before their track bodies are made.
class JumpRampGadget : public ModifingGadgetTrackModel {
 public:
  using ModifingGadgetTrackModel::ModifingGadgetTrackModel;
  void modifyTrack(const std::vector<CreatedTrackSegment*>& createdTrackSegments) override;
  platform::DisplayObjectPtr getGadgetView() override;
};
