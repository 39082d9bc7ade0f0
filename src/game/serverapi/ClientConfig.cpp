/*
 * Lays the values of an optional JSON file over the built-in ones and holds the shared instance.
 */
#include "serverapi/ClientConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/logging/Logger.h"

bool ClientConfig::loadFromFile(const std::filesystem::path& file) {
  std::error_code ec;
  // With the error code exists does not throw, and a failed check counts as a missing file.
  if (!std::filesystem::exists(file, ec)) return true;  // the defaults stand
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Logger::LogError("client config: cannot read " + file.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: bad text gives a discarded value, tested next.
  nlohmann::json obj = nlohmann::json::parse(text.str(), nullptr, false);
  if (obj.is_discarded() || !obj.is_object()) {
    Logger::LogError("client config: not a JSON object: " + file.string());
    return false;
  }
  // A missing key or a value that is not a string leaves the field unchanged.
  auto take = [&obj](const char* key, std::string& into) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_string()) into = it->get<std::string>();
  };
  take("registrationpassword", registrationPassword);
  take("apikey", apiKey);
  take("gameservicekey", gameServiceKey);
  return true;
}

std::filesystem::path ClientConfig::defaultPath() {
  const char* env = std::getenv("KESTRUN_CLIENT_CONFIG");
  // A variable that is set but empty counts as not set.
  if (env && *env) return env;
  return std::filesystem::path("config") / FILE_NAME;
}

ClientConfig& ClientConfig::current() {
  static ClientConfig config;
  return config;
}
