/*
 * Turns the track-part catalogue into a JSON file and reads it back. execute builds the whole text
 * in memory, writes it beside the target and renames it into place; getTrackpartsFromLocalFile
 * parses the same path. Building the catalogue also sets the static SEG, and a successful write
 * sets FILELENGTH.
 */
#include "factory/DevTrackPartFactory.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DevelopmentParts.h"
#include "PartShape.h"
#include "core/logging/Logger.h"

using json = nlohmann::json;

json DevTrackPartFactory::buildCatalogue() {
  SEG = trackcatalogue::PartShape::SEG;
  return json{{"parts", json{{"partlist", trackcatalogue::DevelopmentParts::partList()}}}};
}

std::string DevTrackPartFactory::filePath(const std::string& storageFolder) {
  return (std::filesystem::path(storageFolder) / FILE_NAME).string();
}

bool DevTrackPartFactory::execute(const std::string& storageFolder) {
  json catalogue;
  try {
    // Built before the disk is touched, so an exception here leaves the folder and an earlier file
    // as they were.
    catalogue = buildCatalogue();
  } catch (const std::exception& e) {
    Logger::LogError(std::string("track parts not generated: ") + e.what());
    return false;
  }
  const std::string text = catalogue.dump();
  const std::string path = filePath(storageFolder);
  const std::string temp = path + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(storageFolder, ec);
  {
    // The inner block closes the stream before the rename, because some platforms refuse to rename
    // an open file. The flush pushes out buffered bytes, so a full disk is noticed here.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out || !(out.flush())) {
      Logger::LogError("track parts not written to " + temp);
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Logger::LogError("track parts not written to " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  // Counts UTF-8 bytes, so a non-ASCII letter adds more than one; a failed write keeps the
  // previous number.
  FILELENGTH = static_cast<int32_t>(text.size());
  Logger::Log("written to:");
  Logger::Log(path);
  return true;
}

json DevTrackPartFactory::getTrackpartsFromLocalFile(const std::string& storageFolder) {
  const std::string path = filePath(storageFolder);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Logger::LogError("track parts file not readable: " + path);
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();  // the whole file, whatever was written last
  // With exceptions switched off, broken text comes back as a discarded value, which the next
  // check catches.
  json parsed = json::parse(buffer.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Logger::LogError("track parts file is not a JSON object: " + path);
    return nullptr;
  }
  return parsed;
}
