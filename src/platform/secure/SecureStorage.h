#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Named records (credentials) kept apart from the key-value store: one file
// per record in a folder only the user may enter (0700), each file readable
// only by the user (0600), replaced atomically on write. The desktop has no
// system keychain we rely on; the file mode is the protection.
class SecureStorage {
 public:
  // folder empty: "secure" inside the application storage folder.
  explicit SecureStorage(std::filesystem::path folder = {});

  // Names: 1 to 64 letters, digits, '_', '-' or '.', not starting with '.'.
  static bool isValidName(std::string_view name);

  std::optional<std::string> read(std::string_view name) const;
  bool write(std::string_view name, std::string_view value, std::string* error = nullptr);
  bool clear(std::string_view name);  // true when nothing is stored under name afterwards

  const std::filesystem::path& folder() const { return _folder; }

 private:
  std::filesystem::path fileOf(std::string_view name) const;
  std::filesystem::path _folder;
};

}  // namespace platform
