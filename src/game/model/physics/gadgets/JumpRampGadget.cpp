/*
 * Bends the covered stretch of track into a ramp by moving its sub-vertices upwards, highest in
 * the middle.
 */
#include "model/physics/gadgets/JumpRampGadget.h"

#include <cmath>

#include "core/utils/MathHelper.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/gadgets/GadgetAnimation.h"

void JumpRampGadget::modifyTrack(const std::vector<CreatedTrackSegment*>& batch) {
  if (batch.empty()) return;
  const double k = static_cast<double>(batch.size());
  // The height grows with the number of covered segments: a value of 2 over three segments gives
  // 6.
  const double h = (_item ? _item->value() : 0) * k;
  const auto& firstVerts = batch.front()->preperationTrackSegment()->subVerts();
  const auto& lastVerts = batch.back()->preperationTrackSegment()->subVerts();
  if (firstVerts.empty() || lastVerts.empty()) return;
  const Vec2 a = firstVerts.front();
  const Vec2 b = lastVerts.back();
  const double cx = std::trunc(a.x + (b.x - a.x) / 2);
  const double hw = (b.x - a.x) / 2;
  for (CreatedTrackSegment* segment : batch) {
    auto& prep = *segment->preperationTrackSegment();
    std::vector<Vec2> raised;
    raised.reserve(prep.subVerts().size());
    for (const Vec2& v : prep.subVerts()) {
      // t is the distance from the centre as a share of the half width. With h = 4 and x from 0 to
      // 20, the vertex at 10 rises by 4, the one at 7.5 has t = 0.25 and rises by 2, and the ends
      // stay put. A stretch without width gets t = 1 and is not raised. Since y points down,
      // subtracting lifts the track.
      const double t = hw != 0 ? MathHelper::clamp(std::abs(cx - v.x) / hw, 0, 1) : 1;
      raised.push_back({v.x, v.y - h * (1 - std::sqrt(t))});
    }
    prep.setSubVerts(std::move(raised));
  }
}

platform::DisplayObjectPtr JumpRampGadget::getGadgetView() {
  auto view = GadgetAnimation::picture("gui", _item ? _item->image().value_or("") : "");
  GadgetAnimation::centrePivot(*view);
  return view;
}
