#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The development client's track-part catalogue, written as "trackparts.json"
// into the application storage folder, where the server-data state reads it
// in place of the server's reply. The parts, their shape primitives and
// recipes are the track catalogue library's, the same the development server
// hands out. Static operations only.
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
};
