/*
 * Turns prepared segments into created ones, batch by batch in track order. doWork() collects
 * segments until one cannot join its predecessor; buildBatch() then creates the segments and
 * either lets a modifier gadget change the stretch or builds plain bodies and hands on to
 * buildGadgetPath(). A trigger waits in member fields for its building, so the two may lie in
 * different batches.
 */
#include "trackprocessor/CreationProcessor.h"

#include <stdexcept>

#include "core/logging/Logger.h"
#include "factory/GadgetFactory.h"
#include "trackprocessor/TrackBodyBuilder.h"

CreationProcessor::CreationProcessor(std::vector<std::shared_ptr<PreperationTrackSegment>> prepSegments,
                                     const TrackData& trackData, bool isShowRoom, bool extendTrackToBorders)
    : _prepSegments(std::move(prepSegments)),
      _trackData(&trackData),
      _isShowRoom(isShowRoom),
      _extendTrackToBorders(extendTrackToBorders) {
  // Every build starts a new order of gravity sensors.
  GadgetFactory::beginBuild();
}

CreationProcessor::~CreationProcessor() { dispose(); }

void CreationProcessor::beforeWork() {
  STEPS_PER_UPDATE = 5;
  _batch.clear();
  _created.clear();
  _previous = nullptr;
  _triggerPending = false;
  _pendingTrigger.reset();
}

bool CreationProcessor::doWork(int index) {
  const int n = static_cast<int>(_prepSegments.size());
  if (index < n) {
    const auto& s = _prepSegments[static_cast<size_t>(index)];
    // Compares with the direct predecessor, not with the batch's first segment. With segments 0 to
    // 3, if 2 cannot join 1, step 2 builds 0 and 1, and the closing step 4 builds 2 and 3.
    if (_previous && !s->canBeBatched(*_previous)) {
      buildBatch();
      _batch.clear();
    }
    _previous = s.get();
    _batch.push_back(s);
    return true;
  }
  if (!_batch.empty()) {
    buildBatch();
    _batch.clear();
  }
  return false;
}

void CreationProcessor::buildBatch() {
  // Taken before the new segments are added, so it is the last one of the batch before, or null
  // for the first batch.
  const CreatedTrackSegment* before = _created.empty() ? nullptr : _created.back().get();
  std::vector<CreatedTrackSegment*> segments;
  for (const auto& prep : _batch) {
    _created.push_back(std::make_shared<CreatedTrackSegment>(prep));
    segments.push_back(_created.back().get());
  }
  TrackBodyBuilder::Batch batch{segments, before, _isShowRoom, _extendTrackToBorders,
                                static_cast<int>(_prepSegments.size())};

  const PreperationTrackSegment& first = *_batch.front();
  // Only the first segment decides; a trigger or building there rules the modifier out.
  const bool modifier = first.connectedGadget() && GadgetFactory::isModifierItem(*first.connectedGadget()) &&
                        !first.isDestroyTrigger() && !first.isResourceBuilding();
  if (modifier) {
    if (auto gadget = GadgetFactory::createGadget(first.connectedGadget(), first.sIndex(), _isShowRoom)) {
      // Asked before the gadget is attached, so a refused one can be disposed without a segment
      // still holding it.
      if (auto why = gadget->whyNotOn(segments)) {
        // Data no real track holds (a server's catalogue can): the race goes on over plain track.
        Logger::LogError("CreationProcessor: " + first.connectedGadget()->id() + " at segment " +
                         std::to_string(first.sIndex()) + " not built, " + *why + "; the stretch is plain track");
        gadget->dispose();
        TrackBodyBuilder::build(batch);
        return;
      }
      segments.front()->gadgets().push_back(gadget);
      // The gadget changes the segments before the bodies are built from them; a replacing gadget
      // leaves the standard build out.
      gadget->modifyTrack(segments);
      if (!gadget->isReplacing()) TrackBodyBuilder::build(batch);
      return;
    }
    // Not built yet: the stretch becomes plain track so the race can go on.
    TrackBodyBuilder::build(batch);
    return;
  }
  TrackBodyBuilder::build(batch);
  buildGadgetPath(segments);
}

void CreationProcessor::buildGadgetPath(const std::vector<CreatedTrackSegment*>& segments) {
  for (CreatedTrackSegment* c : segments) {
    const PreperationTrackSegment& prep = *c->preperationTrackSegment();
    if (prep.isResourceBuilding()) {
      // Kept apart from _pendingTrigger, which is null when the factory made no trigger; the
      // building is then still accepted. A trigger at 12 allows a building at 20, but a second
      // building at 25 with no new trigger throws.
      if (!_triggerPending) {
        throw std::runtime_error("Triggers must be defined before resource buildings " + std::to_string(prep.sIndex()));
      }
      auto building =
          GadgetFactory::createResourceBuilding(prep.sIndex(), prep.orbOffset().value_or(Vec2{}), _isShowRoom);
      if (building) {
        building->initialize(*c, *_trackData);
        c->setResourceBuilding(building);
      }
      if (_pendingTrigger) _pendingTrigger->setBuilding(building.get());
      _pendingTrigger.reset();
      _triggerPending = false;
    } else if (prep.isDestroyTrigger()) {
      auto trigger =
          GadgetFactory::createDestroyTrigger(prep.sIndex(), prep.triggerOffset().value_or(Vec2{}), _isShowRoom);
      if (trigger) {
        trigger->initialize(*c, *_trackData);
        c->setDestroyTrigger(trigger);
      }
      _pendingTrigger = trigger;
      _triggerPending = true;
    } else if (prep.connectedGadget()) {
      if (auto gadget = GadgetFactory::createGadget(prep.connectedGadget(), prep.sIndex(), _isShowRoom)) {
        c->gadgets().push_back(gadget);
        gadget->initialize(*c, *_trackData);
      }
    }
  }
}

void CreationProcessor::dispose() {
  Processor::dispose();
  // Disposes the prepared segments too, which are shared with the preparation pass. The lists are
  // emptied, so the destructor's call after an explicit one finds no segments.
  for (auto& p : _prepSegments) p->dispose();
  _prepSegments.clear();
  for (auto& c : _created) c->dispose();
  _created.clear();
  _batch.clear();
  _previous = nullptr;
  _pendingTrigger.reset();
}
