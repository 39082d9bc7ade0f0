/*
 * Hides the covered segments and adds an invisible mesh of the same outline to each one that has
 * vertices. Every mesh has its own timer, started when the mesh comes into view and stopped when
 * it leaves; when the timer fires, makeMeshVisible reveals the mesh. _meshToTimerMap ties mesh,
 * timer and listeners together until dispose.
 */
#include "model/physics/gadgets/HideGadget.h"

#include "core/utils/TrackMeshDirections.h"
#include "core/utils/VertexHelper.h"
#include "model/CreatedTrackSegment.h"

void HideGadget::modifyTrack(const std::vector<CreatedTrackSegment*>& batch) {
  std::vector<Vec2> previous;
  bool hasPrevious = false;
  for (CreatedTrackSegment* segment : batch) {
    segment->setVisible(false);
    std::vector<Vec2> px = VertexHelper::getNormalizedPixelVerts(segment->preperationTrackSegment()->subVerts());
    if (px.empty()) continue;
    // The last element is not part of the outline but the mesh's position, so it is removed before
    // the directions are computed.
    const Vec2 origin = px.back();
    px.pop_back();
    // Passing the previous outline lets the directions at the seam take the neighbour into
    // account; the first mesh has none.
    const auto directions = TrackMeshDirections::getTrackMeshDirections(hasPrevious ? &previous : nullptr, px, nullptr);
    auto mesh = std::make_shared<InvisibleTrackMesh>(segment->type());
    mesh->init(directions, px, 90);
    mesh->setPosition(static_cast<float>(origin.x), static_cast<float>(origin.y));

    Entry entry;
    entry.mesh = mesh;
    InvisibleTrackMesh* key = mesh.get();
    entry.timer = std::make_unique<STimer>(isShowRoom() ? SHOWROOM_TIME_TO_VISIBLE : TIME_TO_VISIBLE,
                                           [this, key](const std::any&) { makeMeshVisible(key); });
    // The listeners keep this raw pointer. It stays valid when the entry moves into the map,
    // because the timer itself is on the heap.
    STimer* timer = entry.timer.get();
    entry.onVisible =
        mesh->addEventListener(InvisibleTrackMesh::VISIBLE, [timer](platform::Event&) { timer->start(); });
    entry.onInvisible =
        mesh->addEventListener(InvisibleTrackMesh::INVISIBLE, [timer](platform::Event&) { timer->stop(); });
    segment->visuals().push_back(mesh);
    _meshToTimerMap.emplace(key, std::move(entry));
    previous = std::move(px);
    hasPrevious = true;
  }
}

STimer* HideGadget::timerOf(InvisibleTrackMesh* mesh) const {
  auto it = _meshToTimerMap.find(mesh);
  return it == _meshToTimerMap.end() ? nullptr : it->second.timer.get();
}

void HideGadget::makeMeshVisible(InvisibleTrackMesh* mesh) {
  auto it = _meshToTimerMap.find(mesh);
  if (it == _meshToTimerMap.end()) return;
  // Stopping the timer here keeps it from firing again for the same stay in view.
  it->second.timer->stop();
  if (isShowRoom()) {
    mesh->setVisible(false);
    mesh->setVisible(true);
  }
  mesh->setCustomVisible(true);
}

void HideGadget::dispose() {
  for (auto& [mesh, entry] : _meshToTimerMap) {
    // The segment's visuals can keep the mesh alive longer than this gadget, so its listeners must
    // go before the timers they point to.
    mesh->removeEventListener(entry.onVisible);
    mesh->removeEventListener(entry.onInvisible);
    entry.timer->dispose();
  }
  _meshToTimerMap.clear();
  ModifingGadgetTrackModel::dispose();
}
