#include "serverapi/CredentialStore.h"

#include <nlohmann/json.hpp>

#include "core/logging/Logger.h"
#include "core/utils/LocalDatabase.h"
#include "platform/json/JsonRead.h"
#include "platform/secure/SecureStorage.h"
#include "platform/time/Clock.h"

CredentialStore::CredentialStore(const std::filesystem::path& folder)
    : _secure(std::make_unique<platform::SecureStorage>(folder)) {}

CredentialStore::~CredentialStore() = default;

void CredentialStore::init(const std::filesystem::path& folder) { _instance.reset(new CredentialStore(folder)); }

CredentialStore& CredentialStore::Instance() {
  if (!_instance) init();
  return *_instance;
}

void CredentialStore::destroyForTests() { _instance.reset(); }

std::optional<std::string> CredentialStore::passwordOf(const std::string& text, std::string* problem, bool* damaged) {
  if (damaged) *damaged = false;
  auto none = [problem](const char* why) {
    if (problem) *problem = why;
    return std::nullopt;
  };
  platform::JsonParseResult parsed = platform::JsonRead::parseRecord(text);
  if (parsed.ok) {
    // A record read whole is judged whole: its password is the one it holds.
    const nlohmann::json& v = parsed.value;
    auto it = v.is_object() ? v.find("pw") : v.end();
    if (it == v.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      return none("no password in it");
    }
    return it->get<std::string>();
  }
  // Damaged after its password (bytes behind a complete record, a record cut
  // short): the password it still holds keeps the player who they were.
  std::optional<std::string> pw = platform::JsonRead::recordText(text, "pw");
  if (!pw || pw->empty()) return none("not readable");
  if (damaged) *damaged = true;
  return pw;
}

std::string CredentialStore::problemOf(const std::string& text) {
  std::string problem;
  bool damaged = false;
  if (!passwordOf(text, &problem, &damaged)) return problem;
  if (damaged) {
    Logger::LogWarning(
        "player creds: the record is damaged after its password; the password is used and the "
        "record left as it is");
  }
  return {};
}

std::optional<std::string> CredentialStore::keepCopyAside(const std::string& text, std::string* error) {
  // Every record set aside keeps a name of its own: none is ever replaced.
  const std::string base =
      std::string(UNUSABLE_RECORD) + "." + std::to_string(static_cast<long long>(platform::Clock::nowMs()));
  std::string name = base;
  for (int n = 1; _secure->read(name).has_value(); ++n) name = base + "-" + std::to_string(n);
  if (!_secure->write(name, text, error)) return std::nullopt;
  return name;
}

void CredentialStore::keepAside(const std::string& text, const std::string& problem) {
  std::string error;
  const std::optional<std::string> name = keepCopyAside(text, &error);
  if (!name) {
    // Left where it is: nothing is thrown away that could not be kept.
    Logger::LogError("error at parsing player creds: " + problem + "; it could not be kept aside (" + error + ")");
    return;
  }
  Logger::LogError("error at parsing player creds: " + problem + "; kept aside as " + *name);
  _secure->clear(RECORD);
  clearLocalCopy();
}

std::optional<std::string> CredentialStore::load() {
  std::optional<std::string> text = _secure->read(RECORD);
  if (!isNone(text)) {
    if (std::string problem = problemOf(*text); !problem.empty()) {
      keepAside(*text, problem);
      return std::nullopt;
    }
    return text;
  }

  LocalDatabase* local = LocalDatabase::Instance();
  if (!local) return std::nullopt;
  std::optional<std::string> legacy = local->findValue(RECORD);
  if (isNone(legacy)) return std::nullopt;
  if (std::string problem = problemOf(*legacy); !problem.empty()) {
    keepAside(*legacy, problem);
    return std::nullopt;
  }

  // A record of an earlier installation: move it where secrets belong. When
  // the secure storage refuses it the local copy stays, so the player keeps
  // the account.
  std::string error;
  if (_secure->write(RECORD, *legacy, &error)) {
    clearLocalCopy();
    Logger::Log("player credentials moved into secure storage");
  } else {
    Logger::LogError("could not move player credentials into secure storage: " + error);
  }
  return legacy;
}

bool CredentialStore::store(const std::string& password) {
  const std::string text = nlohmann::json{{"pw", password}}.dump();
  std::string error;
  if (!_secure->write(RECORD, text, &error)) {
    Logger::LogError("could not store player credentials: " + error);
    return false;
  }
  // A stale record of an earlier installation must not come back later.
  LocalDatabase* local = LocalDatabase::Instance();
  if (local && !isNone(local->findValue(RECORD))) clearLocalCopy();
  return true;
}

bool CredentialStore::canStore(std::string* why) {
  std::string error;
  if (_secure->write(RECORD, "null", &error)) {
    _secure->clear(RECORD);  // the try leaves nothing behind
    return true;
  }
  if (why) *why = error;
  return false;
}

void CredentialStore::clear() {
  _secure->clear(RECORD);
  clearLocalCopy();
}

void CredentialStore::clearLocalCopy() {
  LocalDatabase* local = LocalDatabase::Instance();
  if (!local) return;
  local->setValue(RECORD, std::nullopt);
  local->saveToDB();
}
