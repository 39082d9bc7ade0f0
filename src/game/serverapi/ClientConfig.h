#pragma once
#include <filesystem>
#include <string>

// Values of the build that are not code: the registration password every new
// account is registered with and the key sent to the game server. They are
// read from a small JSON file at start ({"registrationpassword", "apikey",
// "gameservicekey"});
// a missing file or key keeps the default. Neither value is ever logged.
class ClientConfig {
 public:
  static constexpr const char* DEFAULT_REGISTRATION_PASSWORD = "muvo";
  static constexpr const char* FILE_NAME = "client.json";
  // The development key the game-service stand-in signs its account proofs with;
  // the local server's --game-service-key has the same default.
  static constexpr const char* DEFAULT_GAME_SERVICE_KEY = "kestrun-dev-game-service";

  std::string registrationPassword = DEFAULT_REGISTRATION_PASSWORD;
  std::string gameServiceKey = DEFAULT_GAME_SERVICE_KEY;
  std::string apiKey;  // empty: none configured

  // Reads the file over the current values. False (and one log line naming
  // only the file) when it exists but cannot be read or is not a JSON object.
  bool loadFromFile(const std::filesystem::path& file);

  // The file the application reads at start: $KESTRUN_CLIENT_CONFIG when
  // set, else "config/client.json" in the working folder.
  static std::filesystem::path defaultPath();

  // The process-wide configuration (defaults until loaded).
  static ClientConfig& current();
};
