/*
 * Builds a linked chain of prepared segments, one per step, then closes it. doWork() brings
 * together a segment's vertices, surface type and gadget item and links it to its predecessor; the
 * step past the last index calls finish(), which checks and marks the trigger and building
 * positions and computes the directions. The marks wait until then because a part may point at any
 * index of the track.
 */
#include "trackprocessor/PreperationProcessor.h"

#include <stdexcept>

#include "core/logging/Logger.h"
#include "trackprocessor/TrackBuildEnvironment.h"

PreperationProcessor::PreperationProcessor(const TrackData& trackData) : _trackData(&trackData) {}

PreperationProcessor::~PreperationProcessor() { dispose(); }

void PreperationProcessor::beforeWork() {
  _prepSegments.clear();
  _last = nullptr;
}

bool PreperationProcessor::doWork(int index) {
  const int n = _trackData->detailSegmentCount();
  if (index >= n) {
    finish();
    return false;
  }
  std::shared_ptr<InventoryItem> item;
  // A placement without an id counts as none; without a catalogue the item stays null and the
  // segment is built without it.
  if (const GadgetData* placement = _trackData->getGadgetDataForIndex(index); placement && placement->id()) {
    if (TrackBuildEnvironment::availableItems)
      item = TrackBuildEnvironment::availableItems->getItemById(*placement->id());
    // A segment carries one gadget: the first placement wins, the others are
    // dropped, but not silently.
    for (const GadgetData* other : _trackData->gadgetData()) {
      if (other == placement || other->indexPosition() != index) continue;
      Logger::Log("segment " + std::to_string(index) + ": placement of " + other->id().value_or("?") +
                  " dropped, the segment already carries " + *placement->id());
    }
  }
  std::vector<Vec2> verts;
  for (const Vec2* v : _trackData->getDetailVertsForIndex(index)) verts.push_back(*v);
  auto segment = std::make_shared<PreperationTrackSegment>(index, std::move(verts), _trackData->getVertType(index),
                                                           std::move(item));
  if (_last) {
    _last->setNextPreperationTrackSegment(segment.get());
    segment->setBeforePreperationTrackSegment(_last);
  }
  // Read before the move below, which leaves segment empty. The list keeps the object alive, so
  // the raw links between neighbours stay valid.
  _last = segment.get();
  _prepSegments.push_back(std::move(segment));
  return true;
}

void PreperationProcessor::finish() {
  const int n = static_cast<int>(_prepSegments.size());
  for (const auto& part : _trackData->segments()) {
    // With 120 segments the indices 0 to 119 pass and 120 throws; an empty track rejects every
    // part.
    const int t = part->triggerIndex(), o = part->orbIndex();
    // A part whose trigger or building lies beyond the track cannot be built.
    if (t < 0 || t >= n || o < 0 || o >= n) {
      throw std::runtime_error("trigger or orb index outside the track (" + std::to_string(t) + ", " +
                               std::to_string(o) + " of " + std::to_string(n) + ")");
    }
    if (_prepSegments[t]->connectedGadget()) {
      throw std::runtime_error("There is a gadget connected at the position of the trigger.");
    }
    if (_prepSegments[o]->connectedGadget()) {
      throw std::runtime_error("There is a gadget connected at the position of the orb.");
    }
    _prepSegments[t]->setIsDestroyTrigger(true);
    _prepSegments[t]->setTriggerOffset(part->triggeroffset());
    _prepSegments[o]->setIsResourceBuilding(true);
    _prepSegments[o]->setOrbOffset(part->orboffset());
  }
  // Runs once the whole chain is linked and marked, so the neighbours of each segment are already
  // set.
  for (const auto& s : _prepSegments) s->initDirections();
}

void PreperationProcessor::dispose() {
  Processor::dispose();
  for (auto& s : _prepSegments) s->dispose();
  _prepSegments.clear();
  // The list may have held the last reference, so the raw pointer is dropped with it.
  _last = nullptr;
}
