#include "serverapi/CredentialStore.h"

#include <nlohmann/json.hpp>

#include "core/logging/Logger.h"
#include "core/utils/LocalDatabase.h"
#include "platform/secure/SecureStorage.h"

CredentialStore::CredentialStore(const std::filesystem::path& folder)
    : _secure(std::make_unique<platform::SecureStorage>(folder)) {}

CredentialStore::~CredentialStore() = default;

void CredentialStore::init(const std::filesystem::path& folder) { _instance.reset(new CredentialStore(folder)); }

CredentialStore& CredentialStore::Instance() {
  if (!_instance) init();
  return *_instance;
}

void CredentialStore::destroyForTests() { _instance.reset(); }

std::optional<std::string> CredentialStore::load() {
  std::optional<std::string> text = _secure->read(RECORD);
  if (!isNone(text)) return text;

  LocalDatabase* local = LocalDatabase::Instance();
  if (!local) return std::nullopt;
  std::optional<std::string> legacy = local->findValue(RECORD);
  if (isNone(legacy)) return std::nullopt;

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
