#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with
// everything in it when the test ends.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrun-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    _path = made ? std::filesystem::path(made) : std::filesystem::path(tmpl);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return _path; }

  // Writes a file below the folder, making the folders on its way.
  void write(const std::string& relative, const std::string& text) const {
    auto file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace testsupport
