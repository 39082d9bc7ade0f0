#pragma once
#include <stdexcept>
#include <vector>

#include "model/GadgetTrackModel.h"

// A gadget that builds its own physics and views in place of a run of
// segments: no track bodies or surface meshes are built for them.
class ReplacingGadgetTrackModel : public GadgetTrackModel {
 public:
  using GadgetTrackModel::GadgetTrackModel;
  bool isReplacing() const override { return true; }
  void modifyTrack(const std::vector<CreatedTrackSegment*>& createdTrackSegments) override {
    (void)createdTrackSegments;
    throw std::logic_error("Implement this");
  }
};
