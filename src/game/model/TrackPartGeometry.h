#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/Vec2.h"

// The shapes a catalogue track part may have. The 22 parts of the game's
// catalogue lie far inside these bounds (132 to 516 vertices; every vertex
// within 201 m of the part's origin, x 0 to 200.45 m, y -142.89 to 90.61 m;
// steps between neighbouring vertices 1.0 to 1.453 m; orb and trigger
// offsets at most 70 m). A part outside them cannot be a real part: one
// vertex far off the line would stretch every track that uses it over a
// huge area, so such a part is refused when the catalogue is read.
//
//   vertices:          at most MAX_VERTS
//   every coordinate:  a finite number (vertices, orb and trigger offsets)
//   every vertex:      within MAX_REACH of the origin on both axes
//   every step:        from MIN_STEP to MAX_STEP long
//   offsets:           within MAX_OFFSET on both axes
//
// A part without vertices is accepted: it adds nothing to a track.
class TrackPartGeometry {
 public:
  static constexpr std::size_t MAX_VERTS = 2000;
  static constexpr double MAX_REACH = 2000;  // metres from the part's origin
  static constexpr double MIN_STEP = 0.1;    // metres between neighbouring vertices
  static constexpr double MAX_STEP = 10;     // metres between neighbouring vertices
  static constexpr double MAX_OFFSET = 500;  // metres, orb and trigger offsets

  TrackPartGeometry() = delete;

  // Why no real part can have this shape (a part's vertices, orb and trigger
  // offsets); none when one can.
  static std::optional<std::string> whyUnreal(const std::vector<Vec2>& verts, const Vec2& orboffset,
                                              const Vec2& triggeroffset);
};
