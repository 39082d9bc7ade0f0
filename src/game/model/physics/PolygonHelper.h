#pragma once
#include <string>
#include <vector>

#include <box2d/b2_polygon_shape.h>

#include "core/utils/Vec2.h"

// Checks polygons before they reach the engine, which holds at most
// MAX_VERTICES per polygon, needs them convex with a real area and asserts
// (or quietly swaps in a unit box) otherwise.
class PolygonHelper {
 public:
  static constexpr int MAX_VERTICES = b2_maxPolygonVertices;  // 8
  static constexpr double MIN_AREA = 1e-4;                    // m²
  static constexpr double WELD_DISTANCE = 0.0025;             // m; the engine merges closer points

  // Counter-clockwise in the engine's axes (x right, y down on screen); points
  // on a hull edge are dropped. Fewer than 3 points when the input is degenerate.
  static std::vector<Vec2> convexHull(std::vector<Vec2> points);
  // Signed area with the engine's orientation (positive = counter-clockwise).
  static double signedArea(const std::vector<Vec2>& polygon);
  // Strictly convex in either orientation, no two points within the weld distance.
  static bool isConvex(const std::vector<Vec2>& polygon);
  static bool containsPoint(const std::vector<Vec2>& convexPolygon, const Vec2& point);

  // A polygon the engine takes as it is: 3..8 points, convex, area above
  // MIN_AREA. On failure returns false and says why.
  static bool isValidEnginePolygon(const std::vector<Vec2>& polygon, std::string* why = nullptr);
  // A car body from server data: valid polygon and a mass centre strictly
  // inside it (the engine's inertia about the centre must stay positive).
  static bool isValidCarBody(const std::vector<Vec2>& polygon, const Vec2& massCenter, std::string* why = nullptr);

  // isValidCarBody with a log line naming the car when it refuses.
  static bool checkCarBody(const std::string& carId, const std::vector<Vec2>& polygon, const Vec2& massCenter);

  // Fills the shape; the points must pass isValidEnginePolygon.
  static void setShape(b2PolygonShape& shape, const std::vector<Vec2>& polygon);
};
