/*
 * Chains the two construction passes: the second is created only when the first reports ready, and
 * takes that pass's segments as input. A failure in either goes through the same handler, which
 * sets the failed flag before telling the owner.
 */
#include "trackprocessor/TrackConstruction.h"

#include "context/PhysicsContext.h"
#include "displayextension/TrackMesh.h"

// Keeps only the address of the track data, which must outlive this object.
TrackConstruction::TrackConstruction(const TrackData& trackData, bool isShowRoom, bool extendTrackToBorders)
    : _trackData(&trackData), _isShowRoom(isShowRoom), _extend(extendTrackToBorders) {}

TrackConstruction::~TrackConstruction() { dispose(); }

void TrackConstruction::start(DoneCallback onDone, FailedCallback onFailed) {
  _onDone = std::move(onDone);
  _onFailed = std::move(onFailed);
  auto failed = [this](const std::string& reason) {
    _failed = true;
    if (_onFailed) _onFailed(reason);
  };
  _prep = std::make_unique<PreperationProcessor>(*_trackData);
  _prep->process(
      [this, failed] {
        _creation = std::make_unique<CreationProcessor>(_prep->prepSegments(), *_trackData, _isShowRoom, _extend);
        _creation->process(
            [this] {
              _ready = true;
              if (_onDone) _onDone(_creation->createdTrackSegments());
            },
            failed);
      },
      failed);
}

// Gives an empty list until the second pass exists, so callers need no null check.
const TrackConstruction::Segments& TrackConstruction::createdTrackSegments() const {
  return _creation ? _creation->createdTrackSegments() : _empty;
}

std::vector<BodyHandle> TrackConstruction::managedSleepingBodies() const {
  std::vector<BodyHandle> out;
  PhysicsContext* ctx = PhysicsContext::Instance();
  for (const auto& c : createdTrackSegments()) {
    // The live check comes first because a handle may outlast its body, and the next test
    // dereferences it.
    for (const BodyHandle& b : c->managedBodys()) {
      if (ctx && ctx->isLive(b) && b.body->IsSleepingAllowed()) out.push_back(b);
    }
  }
  return out;
}

// The passes are kept, not reset, so the destructor goes through the same segments again after an
// explicit call.
void TrackConstruction::dispose() {
  if (_creation) {
    for (const auto& c : _creation->createdTrackSegments()) c->dispose();
    _creation->dispose();
  }
  if (_prep) _prep->dispose();
  _onDone = nullptr;
  _onFailed = nullptr;
}

// Sorts into two lists without reordering either: a segment with a gadget and a mesh, then one
// with a mesh, give mesh, mesh, gadget. Null entries are dropped.
std::vector<platform::DisplayObjectPtr> TrackConstruction::collectVisuals(const Segments& segments) {
  std::vector<platform::DisplayObjectPtr> meshes, others;
  for (const auto& c : segments) {
    for (const auto* list : {&c->visuals(), &c->pooledVisuals()}) {
      for (const auto& v : *list) {
        if (!v) continue;
        (std::dynamic_pointer_cast<TrackMesh>(v) ? meshes : others).push_back(v);
      }
    }
  }
  meshes.insert(meshes.end(), others.begin(), others.end());
  return meshes;
}
