/*
 * Sets up and clears a record that has both a view and contact callbacks.
 */
#include "model/physics/VisibleSensorUserData.h"

VisibleSensorUserData::VisibleSensorUserData(std::shared_ptr<BodyToDisplayObjectAdapter> viewAdapter, std::any data,
                                             ContactCallback beginContact, ContactCallback endContact)
    : PhysicsUserData(VIEW_DATA),
      _data(std::move(data)),
      _viewAdapter(std::move(viewAdapter)),
      _onBegin(std::move(beginContact)),
      _onEnd(std::move(endContact)) {
  // Reads the member because the parameter has already been moved from. A missing adapter or empty
  // id falls back to the fixed tag.
  const bool noId = !_viewAdapter || _viewAdapter->id().empty();
  setTag(noId ? std::string("visibleSensor") : _viewAdapter->id());
}

void VisibleSensorUserData::dispose() {
  _data.reset();
  if (_viewAdapter) _viewAdapter->dispose();
  _viewAdapter.reset();
  // The contact listener skips an empty callback, so clearing these stops further calls.
  _onBegin = nullptr;
  _onEnd = nullptr;
}
