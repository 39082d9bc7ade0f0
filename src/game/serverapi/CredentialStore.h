#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class SecureStorage;
}

// Keeper of the account credentials: the record "playercreds", the JSON text
// {"pw": password}, in the platform's secure storage. Earlier installations
// kept it in the plain local store; such a record is still read, moved into
// the secure storage and cleared from the local store. Nothing here writes a
// password to the log.
class CredentialStore {
 public:
  static constexpr const char* RECORD = "playercreds";
  // Where a record that cannot be used is kept for support.
  static constexpr const char* UNUSABLE_RECORD = "playercreds.unusable";

  // Where the secure records live (empty: the platform default). Replaces
  // the storage in use; tests point it at a temp folder.
  static void init(const std::filesystem::path& folder = {});
  static CredentialStore& Instance();
  static void destroyForTests();

  ~CredentialStore();

  // The record's text, or none. The text "null" counts as none. A record
  // that holds a usable password is read whatever else is wrong with it
  // (passwordOf), and left as it is. A record that holds none (bad JSON
  // before the password, no password, an empty one) counts as none too: it
  // is kept aside under a name of its own (keepCopyAside) and removed, so a
  // new account can be made.
  std::optional<std::string> load();
  // The password of a record's text, or none, and then why not in problem
  // (never quoting the text). Read as far as it is sound
  // (JsonRead::parseRecord: NUL bytes after it and a number no double holds
  // in another key do not matter); a record that does not read whole still
  // yields the password it holds before its first fault (any bytes after a
  // complete record, a record cut short after its password). damaged tells
  // that the password came from such a record.
  static std::optional<std::string> passwordOf(const std::string& text, std::string* problem = nullptr,
                                               bool* damaged = nullptr);
  // Writes {"pw": password}. False when the secure storage refused it.
  bool store(const std::string& password);
  // Whether a record can be written where it belongs, tried by writing the
  // text "null" (none) in its place and removing it again; only for when no
  // record is held. The cause goes to why.
  bool canStore(std::string* why = nullptr);
  // Copies text under a record name nothing holds yet,
  // "playercreds.unusable.<ms>[-n]", and answers it; none (and the cause in
  // error) when the copy could not be written. Nothing set aside is ever
  // replaced or removed.
  std::optional<std::string> keepCopyAside(const std::string& text, std::string* error = nullptr);
  // Removes the record everywhere.
  void clear();

  platform::SecureStorage& secureStorage() { return *_secure; }

 private:
  explicit CredentialStore(const std::filesystem::path& folder);
  static bool isNone(const std::optional<std::string>& text) { return !text || *text == "null"; }
  // Empty when the text is a usable record, else why not (never quoting it);
  // a damaged record that still holds its password is told in the log.
  static std::string problemOf(const std::string& text);
  void keepAside(const std::string& text, const std::string& problem);
  void clearLocalCopy();

  std::unique_ptr<platform::SecureStorage> _secure;
  static inline std::unique_ptr<CredentialStore> _instance;
};
