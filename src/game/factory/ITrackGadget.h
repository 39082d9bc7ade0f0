#pragma once
#include <optional>
#include <string>
#include <vector>

class CreatedTrackSegment;
class TrackData;

// What the creation pass needs of a gadget, a trigger orb or a resource
// building: set itself up on its segment, and (modifier gadgets) take over a
// batch of segments.
class ITrackGadget {
 public:
  virtual ~ITrackGadget() = default;
  virtual void initialize(CreatedTrackSegment& segment, const TrackData& track) = 0;
  // Replacing gadgets (bridge, looping) build the batch's bodies and views
  // themselves; modifying gadgets (ramp, hide) change vertices or visibility
  // before the track bodies and meshes are made.
  virtual bool isReplacing() const { return false; }
  virtual bool isModifying() const { return false; }
  virtual void modifyTrack(const std::vector<CreatedTrackSegment*>& segments) { (void)segments; }
  // Why the gadget cannot be built on this run of segments (none when it
  // can); the run is then built as plain track.
  virtual std::optional<std::string> whyNotOn(const std::vector<CreatedTrackSegment*>& segments) const {
    (void)segments;
    return std::nullopt;
  }
  // A building is destroyed by the trigger orb made just before it.
  virtual void setBuilding(ITrackGadget* building) { (void)building; }
  virtual void dispose() {}
};
