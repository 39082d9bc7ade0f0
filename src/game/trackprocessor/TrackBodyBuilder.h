#pragma once
#include <string>
#include <vector>

#include "core/utils/Vec2.h"

class CreatedTrackSegment;

// Builds one batch's ground: static convex bodies under its surface (sampled
// every 3 vertices, cut at every upward bend, every backward step and before
// a polygon would exceed the engine's 8 vertices) and the pooled surface
// meshes, plus the run-in before the first segment and the run-out after the
// last. Throws when a surface type has no segment type or no mesh pool.
class TrackBodyBuilder {
 public:
  static constexpr double SAMPLE_SKIP_DIST2 = 0.01;  // m²
  static constexpr double THIN_ANGLE = 0.01;         // rad
  static constexpr double CLOSING_DEPTH = 6;         // m
  static constexpr double DENSITY = 10;
  static constexpr double RESTITUTION = 0;
  static constexpr double BAND_HEIGHT_PX = 90;    // RACETRACK_HEIGHT 3 m at 30 px/m
  static constexpr int MAX_SURFACE_VERTICES = 6;  // + 2 closing vertices = the engine's 8
  static constexpr double RUN_IN_LENGTH = 42;     // m, 6 vertices 8.4 m apart
  static constexpr int RUN_OUT_VERTICES = 60;     // 1 m apart
  static constexpr double RUN_OUT_FRICTION = 1;

  struct Batch {
    std::vector<CreatedTrackSegment*> segments;   // in track order
    const CreatedTrackSegment* before = nullptr;  // the segment before the batch on the track
    bool isShowRoom = false;
    bool extendTrackToBorders = true;
    int trackSegmentCount = 0;  // N
  };

  static void build(const Batch& batch);

  // The surface polygons of a batch (metres, relative to each body's
  // position) without making bodies; what build() hands to the engine.
  struct Piece {
    CreatedTrackSegment* owner;
    Vec2 position;
    std::vector<Vec2> polygon;
  };
  static std::vector<Piece> surfacePieces(const Batch& batch);

 private:
  static void buildMeshes(const Batch& batch);
  static void buildBodies(const Batch& batch);
};
