#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CreatedTrackSegment.h"
#include "trackprocessor/CreationProcessor.h"
#include "core/utils/TrackData.h"
#include "trackprocessor/PreperationProcessor.h"

// Both construction passes in a row, as the track cinemas (race mode: run-in
// and run-out) and the shop's part preview (showroom, no run-in or run-out)
// run them. A pass that fails reports through onFailed so its owner can
// leave the loading screen instead of waiting.
class TrackConstruction {
 public:
  using Segments = std::vector<std::shared_ptr<CreatedTrackSegment>>;
  using DoneCallback = std::function<void(const Segments&)>;
  using FailedCallback = std::function<void(const std::string& reason)>;

  TrackConstruction(const TrackData& trackData, bool isShowRoom, bool extendTrackToBorders);
  ~TrackConstruction();

  void start(DoneCallback onDone, FailedCallback onFailed = nullptr);
  bool isReady() const { return _ready; }
  bool hasFailed() const { return _failed; }
  const Segments& createdTrackSegments() const;
  // The bodies the body grid keeps near the car: managed bodies whose
  // definition allows sleeping.
  std::vector<BodyHandle> managedSleepingBodies() const;
  // Every segment's visuals and pooled visuals, surface meshes first, in
  // track order: the order in which a track view adds them to its occluded layer.
  static std::vector<platform::DisplayObjectPtr> collectVisuals(const Segments& segments);
  // Releases the created segments and both passes; an unfinished build stops
  // and never reports.
  void dispose();

  PreperationProcessor* preparation() { return _prep.get(); }
  CreationProcessor* creation() { return _creation.get(); }

 private:
  const TrackData* _trackData;
  bool _isShowRoom;
  bool _extend;
  bool _ready = false;
  bool _failed = false;
  std::unique_ptr<PreperationProcessor> _prep;
  std::unique_ptr<CreationProcessor> _creation;
  DoneCallback _onDone;
  FailedCallback _onFailed;
  Segments _empty;
};
