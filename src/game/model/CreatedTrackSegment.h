#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "context/BodyHandle.h"
#include "factory/ITrackGadget.h"
#include "model/PreperationTrackSegment.h"
#include "platform/display/DisplayObject.h"

// Everything built on one detail segment: bodies, views, pooled views, the
// gadgets, trigger orb and resource building standing on it. Releases all of
// it in dispose, once.
class CreatedTrackSegment {
 public:
  // How pooled views other than surface meshes go back to their pool (the
  // object pools of the gadget clips); without it they are only removed.
  static inline std::function<void(const platform::DisplayObjectPtr&)> objectPoolReleaser;

  explicit CreatedTrackSegment(std::shared_ptr<PreperationTrackSegment> preperationTrackSegment);
  ~CreatedTrackSegment();
  CreatedTrackSegment(const CreatedTrackSegment&) = delete;
  CreatedTrackSegment& operator=(const CreatedTrackSegment&) = delete;

  // Queues every body for destruction, removes and disposes views, returns
  // pooled views, disposes the prepared segment, building, trigger and gadgets.
  void dispose();
  bool isDisposed() const { return _disposed; }

  // Bodies the body grid may switch on and off.
  std::vector<BodyHandle>& managedBodys() { return _managedBodys; }
  // Bodies that switch their own activity (gravity sensors, looping arcs, planks).
  std::vector<BodyHandle>& unhandledBodys() { return _unhandledBodys; }
  std::vector<platform::DisplayObjectPtr>& visuals() { return _visuals; }
  std::vector<platform::DisplayObjectPtr>& pooledVisuals() { return _pooledVisuals; }
  // The gadgets made on this segment live as long as it does.
  std::vector<std::shared_ptr<ITrackGadget>>& gadgets() { return _gadgets; }
  const std::shared_ptr<PreperationTrackSegment>& preperationTrackSegment() const { return _prep; }
  bool visible() const { return _visible; }
  void setVisible(bool v) { _visible = v; }
  const std::shared_ptr<ITrackGadget>& destroyTrigger() const { return _destroyTrigger; }
  void setDestroyTrigger(std::shared_ptr<ITrackGadget> t) { _destroyTrigger = std::move(t); }
  const std::shared_ptr<ITrackGadget>& resourceBuilding() const { return _resourceBuilding; }
  void setResourceBuilding(std::shared_ptr<ITrackGadget> b) { _resourceBuilding = std::move(b); }
  const std::string& type() const;
  int sIndex() const { return _sIndex; }

 private:
  std::vector<BodyHandle> _managedBodys;
  std::vector<BodyHandle> _unhandledBodys;
  std::vector<platform::DisplayObjectPtr> _visuals;
  std::vector<platform::DisplayObjectPtr> _pooledVisuals;
  std::vector<std::shared_ptr<ITrackGadget>> _gadgets;
  std::shared_ptr<PreperationTrackSegment> _prep;
  bool _visible = true;
  std::shared_ptr<ITrackGadget> _destroyTrigger;
  std::shared_ptr<ITrackGadget> _resourceBuilding;
  std::string _type;  // kept for reads after dispose
  int _sIndex;
  bool _disposed = false;
};
