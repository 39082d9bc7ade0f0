/*
 * Sorts the user data of a touched body into a surface kind by its runtime type, with a track
 * record tested first.
 */
#include "controller/car/ContactSurface.h"

#include "model/physics/BodyToDisplayObjectAdapter.h"
#include "model/physics/TrackPartUserData.h"
#include "model/physics/ViewUserData.h"

ContactSurface ContactSurface::of(const PhysicsUserData* other) {
  // The parameter hides the static other(), so the call needs the class name.
  if (!other) return ContactSurface::other();
  if (const auto* track = dynamic_cast<const TrackPartUserData*>(other)) {
    return ContactSurface::track(track->trackSegmentType());
  }
  if (const auto* view = dynamic_cast<const ViewUserData*>(other)) {
    const auto& adapter = view->viewAdapter();
    if (adapter && adapter->id() == "bridgesegment") return bridgePlank();
  }
  return ContactSurface::other();
}
