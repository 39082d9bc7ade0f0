// The stored credential record ("playercreds" in the secure folder) as the
// game reads it at start-up: any bytes in the record's file, then the load
// that takes the password or keeps the record aside.
#include <unistd.h>

#include <filesystem>

#include "FuzzInput.h"
#include "platform/secure/SecureStorage.h"
#include "serverapi/CredentialStore.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path f = [] {
    auto p = std::filesystem::temp_directory_path() / ("kestrun-fuzz-creds-" + std::to_string(getpid()));
    std::filesystem::remove_all(p);
    return p;
  }();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzinput::quietLog();
  std::error_code ec;
  std::filesystem::remove_all(folder(), ec);
  CredentialStore::init(folder());
  CredentialStore& store = CredentialStore::Instance();
  if (!store.secureStorage().write(CredentialStore::RECORD, fuzzinput::text(data, size))) return 0;
  (void)store.load();
  CredentialStore::destroyForTests();
  return 0;
}
