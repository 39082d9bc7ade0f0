/*
 * Locates the game's application and storage folders and does whole-file reads, replacing writes
 * and folder work on Linux. The two folders sit in one shared state behind a mutex, and the path
 * helpers join relative names onto copies of them. initFromArgs() belongs before the first use of
 * the application folder, since an earlier applicationFolder() call returns the executable's
 * folder. isSafeRelativePath() is a pure text check that no other method here calls, so callers
 * run it themselves.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace platform {
namespace fs = std::filesystem;
namespace {

struct FolderState {
  std::mutex mutex;
  fs::path appFolder;
  fs::path storageFolder;
};
FolderState& state() {
  static FolderState s;
  return s;
}

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

// A relative XDG_DATA_HOME is passed over, as the XDG rules ask; without HOME too, the folder for
// temporary files is used.
fs::path defaultStorageFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "kestrun";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "kestrun";
  return fs::temp_directory_path() / "kestrun";
}

std::string errnoText(const std::string& what, const fs::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

void Files::initFromArgs(int argc, const char* const* argv) {
  const std::string flag = "--app-folder";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i] ? argv[i] : "";
    // For "--app-folder=/opt/g" the flag is 12 characters long, so the value starts at index 13.
    // An empty value sets an empty path, which applicationFolder() later replaces with the
    // executable's folder.
    if (a.rfind(flag + "=", 0) == 0) {
      setApplicationFolder(a.substr(flag.size() + 1));
      return;
    }
    if (a == flag && i + 1 < argc && argv[i + 1]) {
      setApplicationFolder(argv[i + 1]);
      return;
    }
  }
  setApplicationFolder(executableFolder());
}

void Files::setApplicationFolder(const fs::path& folder) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().appFolder = folder;
}

fs::path Files::applicationFolder() {
  std::lock_guard<std::mutex> lock(state().mutex);
  if (state().appFolder.empty()) state().appFolder = executableFolder();
  return state().appFolder;
}

void Files::setStorageFolder(const fs::path& folder) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().storageFolder = folder;
}

fs::path Files::storageFolder() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().storageFolder.empty() ? defaultStorageFolder() : state().storageFolder;
}

// operator/ drops the folder when the right side is absolute, so a relative text with a leading
// '/' would leave it.
fs::path Files::inApplicationFolder(std::string_view relative) { return applicationFolder() / fs::path(relative); }
fs::path Files::inStorageFolder(std::string_view relative) { return storageFolder() / fs::path(relative); }

TextResult Files::readText(const fs::path& file) {
  TextResult r;
  std::error_code ec;
  // Linux lets a folder be opened for reading, so this test comes before the open.
  if (fs::is_directory(file, ec)) {
    r.error = "cannot read " + file.string() + ": is a folder";
    return r;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    r.error = errnoText("cannot open", file);
    return r;
  }
  std::ostringstream ss;
  // An empty file inserts nothing, which marks only ss as failed; the result is still ok, with
  // empty text.
  ss << in.rdbuf();
  if (in.bad()) {
    r.error = "cannot read " + file.string();
    return r;
  }
  r.text = ss.str();
  r.ok = true;
  return r;
}

bool Files::writeTextAtomic(const fs::path& file, std::string_view text, std::string* error, unsigned mode) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (file.filename().empty()) return fail("no file name in " + file.string());
  fs::path folder = file.parent_path();
  if (!folder.empty() && !makeFolders(folder, error)) return false;

  // The temporary file shares the target's folder because rename() can't cross file systems.
  std::string tmpl = (folder.empty() ? fs::path(".") : folder).string() + "/." + file.filename().string() + ".XXXXXX";
  // mkstemp() writes the chosen name over the six X's, so it needs a writable, NUL-terminated
  // buffer.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(errnoText("cannot create a temporary file for", file));
  fs::path tmp(name.data());
  auto cleanup = [&](const std::string& why) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  };
  // mkstemp() creates the file with mode 0600; fchmod() sets the wanted bits regardless of the
  // umask.
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return cleanup(errnoText("cannot set the mode of", tmp));
  const char* p = text.data();
  std::size_t left = text.size();
  // write() may take only a part: with 10 bytes left and n = 4, p moves on by 4 and 6 remain.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return cleanup(errnoText("cannot write", tmp));
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so the target's name doesn't come to stand for data that isn't on
  // disk yet.
  if (::fsync(fd) != 0) return cleanup(errnoText("cannot flush", tmp));
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail(errnoText("cannot close", tmp));
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    std::string why = errnoText("cannot replace", file);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  return true;
}

bool Files::exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::vector<FolderEntry> Files::listFolder(const fs::path& folder) {
  std::vector<FolderEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The type gets its own error code, so an entry whose type can't be read is listed as no
    // folder and the loop goes on.
    std::error_code typeEc;
    out.push_back({it->path().filename().string(), it->is_directory(typeEc)});
  }
  std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return out;
}

bool Files::makeFolders(const fs::path& folder, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    if (error) *error = "cannot create folder " + folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool Files::removeFile(const fs::path& file) {
  std::error_code ec;
  return fs::remove(file, ec);
}

bool Files::isSafeRelativePath(std::string_view path) {
  if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
  std::size_t start = 0;
  // The <= lets a trailing slash be seen: for "img/" the second round starts at 4, the text's
  // size, finds an empty part and refuses the path.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "..") return false;
    for (unsigned char c : part) {
      if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace platform
