/*
 * Holds one track segment before it is built, derives its directions and decides whether it can
 * share a batch with the previous one. Neighbours are plain pointers that are not owned, so they
 * have to be linked, and still alive, when initDirections runs.
 */
#include "model/PreperationTrackSegment.h"

#include "core/utils/TrackMeshDirections.h"
#include "factory/GadgetFactory.h"

PreperationTrackSegment::PreperationTrackSegment(int sIndex, std::vector<Vec2> subVerts, std::string type,
                                                 std::shared_ptr<InventoryItem> connectedGadget)
    : _type(std::move(type)),
      _sIndex(sIndex),
      _subVerts(std::move(subVerts)),
      _connectedGadget(std::move(connectedGadget)) {}

// setSubVerts does not refresh _directions; run this after it if they are to match.
void PreperationTrackSegment::initDirections() {
  _directions = TrackMeshDirections::getTrackMeshDirections(_before ? &_before->_subVerts : nullptr, _subVerts,
                                                            _next ? &_next->_subVerts : nullptr);
}

bool PreperationTrackSegment::canBeBatched(const PreperationTrackSegment& previous) const {
  if (_isResourceBuilding || _isDestroyTrigger || previous._isResourceBuilding || previous._isDestroyTrigger) {
    return false;
  }
  // Only modifier gadgets matter here: a segment with another gadget still joins one with none,
  // while two modifiers must share a subType.
  const bool mine = _connectedGadget && GadgetFactory::isModifierItem(*_connectedGadget);
  const bool theirs = previous._connectedGadget && GadgetFactory::isModifierItem(*previous._connectedGadget);
  if (mine != theirs) return false;
  if (mine && _connectedGadget->subType() != previous._connectedGadget->subType()) return false;
  return true;
}

void PreperationTrackSegment::dispose() {
  _type.clear();
  _subVerts.clear();
  _connectedGadget.reset();
  _before = nullptr;
  _next = nullptr;
}
