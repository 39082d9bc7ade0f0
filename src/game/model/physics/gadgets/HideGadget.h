#pragma once
#include <map>
#include <memory>

#include "core/utils/STimer.h"
#include "displayextension/InvisibleTrackMesh.h"
#include "model/ModifingGadgetTrackModel.h"

// Keeps the track bodies of the segments it covers but draws them with
// hidden meshes, which flicker in only once they have been in view for a
// while (1 s in a race, every 4 s in the part preview).
class HideGadget : public ModifingGadgetTrackModel {
 public:
  static constexpr int TIME_TO_VISIBLE = 1000;           // ms
  static constexpr int SHOWROOM_TIME_TO_VISIBLE = 4000;  // ms

  using ModifingGadgetTrackModel::ModifingGadgetTrackModel;
  void modifyTrack(const std::vector<CreatedTrackSegment*>& createdTrackSegments) override;
  void dispose() override;

  std::size_t meshCount() const { return _meshToTimerMap.size(); }
  STimer* timerOf(InvisibleTrackMesh* mesh) const;

 private:
  void makeMeshVisible(InvisibleTrackMesh* mesh);

  struct Entry {
    std::shared_ptr<InvisibleTrackMesh> mesh;
    std::unique_ptr<STimer> timer;
    platform::ListenerId onVisible = 0;
    platform::ListenerId onInvisible = 0;
  };
  std::map<InvisibleTrackMesh*, Entry> _meshToTimerMap;
};
