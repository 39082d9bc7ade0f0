#pragma once
#include <stdexcept>
#include <vector>

#include "model/GadgetTrackModel.h"

// A gadget that changes the sub-vertices or the drawing of a run of
// segments; the normal track bodies are built afterwards from them.
class ModifingGadgetTrackModel : public GadgetTrackModel {
 public:
  using GadgetTrackModel::GadgetTrackModel;
  bool isModifying() const override { return true; }
  void modifyTrack(const std::vector<CreatedTrackSegment*>& createdTrackSegments) override {
    (void)createdTrackSegments;
    throw std::logic_error("Implement this");
  }
};
