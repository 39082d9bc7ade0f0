/*
 * Ties a view to a body's record and releases it through the adapter on dispose.
 */
#include "model/physics/ViewUserData.h"

ViewUserData::ViewUserData(std::shared_ptr<BodyToDisplayObjectAdapter> viewAdapter, std::optional<std::string> tag)
    : PhysicsUserData(VIEW_DATA), _viewAdapter(std::move(viewAdapter)) {
  setTag(std::move(tag));
}

void ViewUserData::dispose() {
  PhysicsUserData::dispose();
  if (_viewAdapter) _viewAdapter->dispose();
  // Leaves nothing to release on a second call.
  _viewAdapter.reset();
}
