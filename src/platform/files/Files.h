#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextResult {
  bool ok = false;
  std::string text;
  std::string error;  // set when !ok
};

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

// File access for the game: the application folder (read only: img/, sfx/,
// loca/, tutorial/ ...) and the application storage folder (read and write:
// the local database, stored records). Paths handed in are used as given;
// callers that build a path from outside input check it first with
// isSafeRelativePath().
class Files {
 public:
  // Reads "--app-folder=<path>" or "--app-folder <path>" from the command
  // line; without it the application folder is the executable's folder.
  static void initFromArgs(int argc, const char* const* argv);
  static void setApplicationFolder(const std::filesystem::path& folder);
  static std::filesystem::path applicationFolder();

  // Default: $XDG_DATA_HOME/kestrun, else ~/.local/share/kestrun.
  static void setStorageFolder(const std::filesystem::path& folder);  // empty restores the default
  static std::filesystem::path storageFolder();

  static std::filesystem::path inApplicationFolder(std::string_view relative);
  static std::filesystem::path inStorageFolder(std::string_view relative);

  static TextResult readText(const std::filesystem::path& file);
  // Writes to a temporary file next to the target and renames it over the
  // target, so a reader sees the old or the new text, never a part. mode is
  // the new file's permission bits (e.g. 0600). Creates missing folders.
  static bool writeTextAtomic(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr,
                              unsigned mode = 0644);
  static bool exists(const std::filesystem::path& path);
  // Entries sorted by name; empty when the folder cannot be read.
  static std::vector<FolderEntry> listFolder(const std::filesystem::path& folder);
  static bool makeFolders(const std::filesystem::path& folder, std::string* error = nullptr);
  static bool removeFile(const std::filesystem::path& file);

  // True for a non-empty relative path of plain names: no leading '/', no
  // "..", no backslash, colon, control characters or empty parts, at most
  // 1024 characters.
  static bool isSafeRelativePath(std::string_view path);
};

}  // namespace platform
