#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/Vec2.h"

// The development client's track-part catalogue, built in code from three
// shape primitives (lines, arcs, spikes) and written as "trackparts.json"
// into the application storage folder, where the server-data state reads it
// in place of the server's catalogue. Static operations only.
class DevTrackPartFactory {
 public:
  static inline int32_t SEG = 0;         // vertex steps per detail segment; 6 once generated
  static inline int32_t FILELENGTH = 0;  // characters of the text last written
  static constexpr const char* FILE_NAME = "trackparts.json";

  DevTrackPartFactory() = delete;

  // {"parts": {"partlist": [22 part records]}} in catalogue order.
  static nlohmann::json buildCatalogue();
  // Builds the catalogue and writes it into storageFolder. The text goes to a
  // temporary file first, so a failed write leaves an earlier file as it was.
  // False (with a log line) when the folder cannot be written.
  static bool execute(const std::string& storageFolder);
  // The parsed file; null (with a log line) when it is missing or unreadable.
  static nlohmann::json getTrackpartsFromLocalFile(const std::string& storageFolder);
  static std::string filePath(const std::string& storageFolder);

  // Primitives: each appends vertices to verts (metres, y down).
  static void addLineVerts(std::vector<Vec2>& verts, Vec2 direction, int32_t count);
  static void sinusCurve(std::vector<Vec2>& verts, int32_t count, double piRange, double piOffset,
                         double amplitudeMod = 1, bool xAbs = true);
  static void spike(std::vector<Vec2>& verts, int32_t count, double amplitudeMod = 1);

 private:
  static int32_t checkCount(std::vector<Vec2>& verts, int32_t count);
  static Vec2 add(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }

  static nlohmann::json getPart1();
  static nlohmann::json getBumpyRoad1();
  static nlohmann::json getBridge1();
  static nlohmann::json getJumper1();
  static nlohmann::json getBigBump();
  static nlohmann::json getSpeedingLooping();
  static nlohmann::json getHalfPipe();
  static nlohmann::json getLooping();
  static nlohmann::json getBumpyRoad2();
  static nlohmann::json getDownhill1();
  static nlohmann::json getGravity1();
  static nlohmann::json getHidden1();
  static nlohmann::json getHidden2();
  static nlohmann::json getBridge2();
  static nlohmann::json getCanyon();
  static nlohmann::json getHillClimb();
  static nlohmann::json getGravity2();
  static nlohmann::json getLooping2();
  static nlohmann::json getSmoothbumby();
  static nlohmann::json getBarrierJump();
  static nlohmann::json getDoubleLooping();
  static nlohmann::json getBulp();
};
