#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/Vec2.h"
#include "model/InventoryItem.h"

// One detail segment made ready for construction: its vertices, surface
// type, connected gadget item, neighbours and smoothed directions.
class PreperationTrackSegment {
 public:
  PreperationTrackSegment(int sIndex, std::vector<Vec2> subVerts, std::string type,
                          std::shared_ptr<InventoryItem> connectedGadget);

  // Directions over this segment's vertices, blended with the neighbours' (metres).
  void initDirections();
  // May this segment join the batch that `previous` is in?
  bool canBeBatched(const PreperationTrackSegment& previous) const;
  // Drops the references; harmless when repeated.
  void dispose();

  const std::string& type() const { return _type; }
  int sIndex() const { return _sIndex; }
  const std::vector<Vec2>& subVerts() const { return _subVerts; }
  void setSubVerts(std::vector<Vec2> verts) { _subVerts = std::move(verts); }  // modifying gadgets
  const std::vector<Vec2>& directions() const { return _directions; }
  bool isResourceBuilding() const { return _isResourceBuilding; }
  void setIsResourceBuilding(bool v) { _isResourceBuilding = v; }
  bool isDestroyTrigger() const { return _isDestroyTrigger; }
  void setIsDestroyTrigger(bool v) { _isDestroyTrigger = v; }
  const std::optional<Vec2>& orbOffset() const { return _orbOffset; }
  void setOrbOffset(std::optional<Vec2> v) { _orbOffset = v; }
  const std::optional<Vec2>& triggerOffset() const { return _triggerOffset; }
  void setTriggerOffset(std::optional<Vec2> v) { _triggerOffset = v; }
  const std::shared_ptr<InventoryItem>& connectedGadget() const { return _connectedGadget; }
  PreperationTrackSegment* beforePreperationTrackSegment() const { return _before; }
  void setBeforePreperationTrackSegment(PreperationTrackSegment* s) { _before = s; }
  PreperationTrackSegment* nextPreperationTrackSegment() const { return _next; }
  void setNextPreperationTrackSegment(PreperationTrackSegment* s) { _next = s; }

 private:
  std::string _type;
  int _sIndex;
  std::vector<Vec2> _subVerts;
  std::vector<Vec2> _directions;
  bool _isResourceBuilding = false;
  bool _isDestroyTrigger = false;
  std::optional<Vec2> _orbOffset;
  std::optional<Vec2> _triggerOffset;
  std::shared_ptr<InventoryItem> _connectedGadget;
  PreperationTrackSegment* _before = nullptr;
  PreperationTrackSegment* _next = nullptr;
};
