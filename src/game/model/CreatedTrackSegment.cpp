/*
 * Owns what was built for one track segment and gives it all back in a single dispose, which the
 * destructor also runs. Bodies go first, then views, then the prepared segment and gadgets, and
 * last the references are dropped.
 */
#include "model/CreatedTrackSegment.h"

#include "context/PhysicsContext.h"
#include "displayextension/TrackMesh.h"
#include "displayextension/TrackMeshPools.h"

CreatedTrackSegment::CreatedTrackSegment(std::shared_ptr<PreperationTrackSegment> preperationTrackSegment)
    : _prep(std::move(preperationTrackSegment)),
      _type(_prep ? _prep->type() : ""),
      _sIndex(_prep ? _prep->sIndex() : -1) {}

CreatedTrackSegment::~CreatedTrackSegment() { dispose(); }

const std::string& CreatedTrackSegment::type() const { return _type; }

void CreatedTrackSegment::dispose() {
  if (_disposed) return;
  // Set before any release, so a repeated call during or after the clean-up does nothing.
  _disposed = true;
  if (PhysicsContext* ctx = PhysicsContext::Instance()) {
    // Bodies destroyed earlier by their gadgets are not live any more and are skipped.
    for (const BodyHandle& b : _managedBodys) ctx->destroyBody(b);
    for (const BodyHandle& b : _unhandledBodys) ctx->destroyBody(b);
  }
  for (auto& v : _visuals) {
    if (!v) continue;
    v->removeFromParent();
    v->dispose();
  }
  for (auto& v : _pooledVisuals) {
    if (!v) continue;
    v->removeFromParent();
    // Surface meshes have their own pool; other views go through the releaser, if one is
    // installed.
    if (auto mesh = std::dynamic_pointer_cast<TrackMesh>(v)) {
      TrackMeshPools::Instance().freeObjectFromPool(mesh);
    } else if (objectPoolReleaser) {
      objectPoolReleaser(v);
    }
  }
  if (_prep) _prep->dispose();
  if (_resourceBuilding) _resourceBuilding->dispose();
  if (_destroyTrigger) _destroyTrigger->dispose();
  for (auto& g : _gadgets)
    if (g) g->dispose();
  _managedBodys.clear();
  _unhandledBodys.clear();
  _visuals.clear();
  _pooledVisuals.clear();
  _gadgets.clear();
  _prep.reset();
  _resourceBuilding.reset();
  _destroyTrigger.reset();
}
