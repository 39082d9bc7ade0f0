/*
 * Keeps each named record in a file of its own within one folder, with modes that admit only the
 * owner. Reading, writing and clearing all check the name before a path is built from it.
 */
#include "platform/secure/SecureStorage.h"

#include <sys/stat.h>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace fs = std::filesystem;

SecureStorage::SecureStorage(fs::path folder)
    : _folder(folder.empty() ? Files::storageFolder() / "secure" : std::move(folder)) {}

// Slashes and a leading dot are refused, so a name cannot point outside the folder.
bool SecureStorage::isValidName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

fs::path SecureStorage::fileOf(std::string_view name) const { return _folder / (std::string(name) + ".rec"); }

std::optional<std::string> SecureStorage::read(std::string_view name) const {
  if (!isValidName(name)) {
    logLine(LogLevel::Error, "secure storage: invalid record name");
    return std::nullopt;
  }
  fs::path file = fileOf(name);
  struct stat st {};
  // A record that cannot be found is an ordinary answer, so nothing is logged.
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  // Tests the group and other bits: 0644 leaves 044 and is reset, 0600 leaves 0.
  if ((st.st_mode & 077) != 0) {
    // Someone widened the mode: narrow it again before handing the secret out.
    logLine(LogLevel::Warning, "secure storage: record " + std::string(name) + " was readable by others; mode reset");
    ::chmod(file.c_str(), 0600);
  }
  TextResult r = Files::readText(file);
  if (!r.ok) {
    logLine(LogLevel::Error, "secure storage: " + r.error);
    return std::nullopt;
  }
  return r.text;
}

bool SecureStorage::write(std::string_view name, std::string_view value, std::string* error) {
  if (!isValidName(name)) {
    if (error) *error = "invalid record name";
    return false;
  }
  // Kept locally because error may be null while the log still needs the text.
  std::string err;
  if (!Files::makeFolders(_folder, &err)) {
    if (error) *error = err;
    return false;
  }
  ::chmod(_folder.c_str(), 0700);
  if (!Files::writeTextAtomic(fileOf(name), value, &err, 0600)) {
    logLine(LogLevel::Error, "secure storage: " + err);
    if (error) *error = err;
    return false;
  }
  return true;
}

bool SecureStorage::clear(std::string_view name) {
  if (!isValidName(name)) return false;
  std::error_code ec;
  fs::remove(fileOf(name), ec);
  // Reports whether the file is gone, not whether one was removed, so clearing a missing record
  // succeeds.
  return !fs::exists(fileOf(name), ec);
}

}  // namespace platform
